// A client of the text socket for tests and benchmarks: a blocking TCP connection with a
// guard against hanging (reads give up after ten seconds), speaking just enough WebSocket.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class SocketClient {
public:
  // To `address` (dotted IPv4) at `port`; `receiveBuffer` bytes of the system's, when
  // given, set before connecting. Connected() says whether it came through.
  SocketClient(const char *address, int port, int receiveBuffer = 0);
  ~SocketClient();
  SocketClient(const SocketClient &) = delete;
  SocketClient &operator=(const SocketClient &) = delete;

  bool Connected() const { return connected_; }
  int ConnectError() const { return error_; }
  // Sends a WebSocket upgrade request; the server's answer up to its blank line, empty
  // when the connection ended first.
  std::string Handshake();
  // Bytes as they are.
  bool Send(std::string_view bytes);
  // A masked frame of `opcode` with `payload`.
  bool SendFrame(int opcode, std::string_view payload);
  // The next text message; nothing when the connection ended (or nothing came in time).
  std::optional<std::string> Message();
  // The next `count` bytes as they come; fewer when the connection ended.
  std::string Bytes(size_t count);
  // Whatever comes until the connection ends.
  std::string Rest();

private:
  bool Read(char *into, size_t size);

  int fd_ = -1;
  bool connected_ = false;
  int error_ = 0;
};

// The upgrade request Handshake sends, with the key of RFC 6455's example, whose
// Sec-WebSocket-Accept is s3pPLMBiTxaQ9kYGzzhZRbK+xOo=.
extern const char kTestUpgradeRequest[];
