/*
 * Plays the client's side of a WebSocket connection over one blocking socket. The constructor
 * connects; Handshake comes before SendFrame and Message, while Send, Bytes and Rest move raw
 * bytes. Nothing is buffered between calls, so each one reads on from where the last stopped. To
 * the callers a timeout looks the same as a closed connection.
 */
#include "support/socket_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

const char kTestUpgradeRequest[] = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                   "Connection: keep-alive, Upgrade\r\n"
                                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                   "Sec-WebSocket-Version: 13\r\n\r\n";

SocketClient::SocketClient(const char *address, int port, int receiveBuffer)
    : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // On Linux the send timeout bounds connect as well, so both are set before it.
  const timeval guard{10, 0};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
  if (receiveBuffer)
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address, &to.sin_addr);
  connected_ = connect(fd_, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
  error_ = connected_ ? 0 : errno;
}

SocketClient::~SocketClient() {
  close(fd_);
}

std::string SocketClient::Handshake() {
  if (!Send(kTestUpgradeRequest))
    return {};
  std::string answer;
  char c = 0;
  // One byte at a time, so that a frame sent right behind the answer stays in the socket for
  // Message.
  while (!answer.ends_with("\r\n\r\n") && Read(&c, 1))
    answer += c;
  return answer.ends_with("\r\n\r\n") ? answer : std::string();
}

bool SocketClient::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only a part, so the loop drops what went out and goes on. MSG_NOSIGNAL makes a
    // closed peer an error here, in place of a SIGPIPE that would end the test program.
    const ssize_t done = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (done <= 0)
      return false;
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

bool SocketClient::SendFrame(int opcode, std::string_view payload) {
  std::string frame(1, static_cast<char>(0x80 | opcode));
  const uint64_t size = payload.size();
  if (size < 126) {
    frame += static_cast<char>(0x80 | size);
  } else {
    frame += static_cast<char>(0x80 | 127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame += static_cast<char>((size >> shift) & 0xFF);
  }
  // A client's frames must be masked: byte i is XORed with mask byte i % 4, so a leading 'H'
  // (0x48) goes out as 0x5A.
  const char mask[4] = {0x12, 0x34, 0x56, 0x78};
  frame.append(mask, 4);
  for (size_t i = 0; i < payload.size(); ++i)
    frame += static_cast<char>(payload[i] ^ mask[i % 4]);
  return Send(frame);
}

bool SocketClient::Read(char *into, size_t size) {
  while (size > 0) {
    const ssize_t got = recv(fd_, into, size, 0);
    if (got <= 0)
      return false;
    into += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

std::optional<std::string> SocketClient::Message() {
  unsigned char head[2];
  if (!Read(reinterpret_cast<char *>(head), 2) || (head[0] & 0x0F) != 0x1)
    return std::nullopt;
  uint64_t size = head[1] & 0x7F;
  // 126 and 127 announce the real length in the next 2 or 8 bytes, highest first: 126, 0x01, 0x2C
  // means 300.
  if (size >= 126) {
    const int bytes = size == 126 ? 2 : 8;
    unsigned char extended[8];
    if (!Read(reinterpret_cast<char *>(extended), static_cast<size_t>(bytes)))
      return std::nullopt;
    size = 0;
    for (int i = 0; i < bytes; ++i)
      size = size << 8 | extended[i];
  }
  std::string payload(size, '\0');
  // Read succeeds at once for size 0, so an empty message gives an empty string, not nullopt.
  if (!Read(payload.data(), payload.size()))
    return std::nullopt;
  return payload;
}

std::string SocketClient::Bytes(size_t count) {
  std::string bytes(count, '\0');
  size_t got = 0;
  // The count is tested first, so a full buffer makes no further recv.
  for (ssize_t now; got < count && (now = recv(fd_, &bytes[got], count - got, 0)) > 0;)
    got += static_cast<size_t>(now);
  bytes.resize(got);
  return bytes;
}

std::string SocketClient::Rest() {
  std::string rest;
  char buffer[4096];
  for (ssize_t got; (got = recv(fd_, buffer, sizeof buffer, 0)) > 0;)
    rest.append(buffer, static_cast<size_t>(got));
  return rest;
}
