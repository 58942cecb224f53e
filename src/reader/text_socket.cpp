/*
 * Serves pages to WebSocket clients from one thread that sleeps in poll. Send puts a page in
 * pending_ under the mutex and writes to the eventfd; the thread wakes, frames the page for the
 * clients and keeps it in latest_ for those that connect later. clients_ and latest_ are used
 * without a lock, as they belong to Run until it has been joined. Clients that fail are reset to
 * null, then erased by DropClosed.
 */
#include "reader/text_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

constexpr int kListenBacklog = 16;
// A client that has not finished its handshake by then is dropped: it holds a place.
constexpr uint64_t kHandshakeMs = 10000;
// What the system itself holds for a client that does not read, beside its queue.
constexpr int kSendBufferBytes = 256 * 1024;

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

int Listen(int port, std::string &reason) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
      bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
      listen(fd, kListenBacklog) == 0)
    return fd;
  reason = "text_socket: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
           std::strerror(errno);
  if (fd >= 0)
    close(fd);
  return -1;
}

// Asks the system for the port, since port 0 lets it choose one.
int BoundPort(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
  return ntohs(address.sin_port);
}

// What poll found for a client, handled: false when it is to be dropped.
bool Keeps(WebSocketClient &client, short events, const std::string &latest) {
  if (events & POLLERR)
    return false;
  // A hang-up is handled as a read, so that bytes that came before it are still taken and recv
  // reports the end.
  if ((events & (POLLIN | POLLHUP)) && !client.Readable(latest))
    return false;
  return !(events & POLLOUT) || client.Writable();
}

} // namespace

std::unique_ptr<TextSocket> TextSocket::Open(int port, std::string &reason) {
  const int listening = Listen(port, reason);
  if (listening < 0)
    return nullptr;
  const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) {
    reason = std::string("text_socket: no eventfd: ") + std::strerror(errno);
    close(listening);
    return nullptr;
  }
  return std::unique_ptr<TextSocket>(new TextSocket(listening, wake, BoundPort(listening)));
}

// thread_ is declared last, so the members Run uses are already constructed when it starts.
TextSocket::TextSocket(int listening, int wake, int port)
    : listening_(listening), wake_(wake), port_(port), thread_([this] { Run(); }) {}

TextSocket::~TextSocket() {
  // The flag is set before the wake-up, so the thread finds it when poll returns. Clients and
  // descriptors go only after the join, when Run no longer uses them.
  stopping_ = true;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t woken = write(wake_, &one, sizeof one);
  thread_.join();
  clients_.clear();
  close(listening_);
  close(wake_);
}

void TextSocket::Send(const std::string &utf8) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(utf8);
  }
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t woken = write(wake_, &one, sizeof one);
}

void TextSocket::Run() {
  while (!stopping_) {
    // Entries 0 and 1 are the eventfd and the listening socket; client i is at i + 2, which Serve
    // relies on.
    std::vector<pollfd> polled{{wake_, POLLIN, 0}, {listening_, POLLIN, 0}};
    for (const std::unique_ptr<WebSocketClient> &client : clients_)
      polled.push_back(
          {client->Fd(), static_cast<short>(POLLIN | (client->WantsWrite() ? POLLOUT : 0)), 0});
    const int ready = poll(polled.data(), polled.size(), Timeout());
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready < 0)
      return;
    // Serve comes first: TakePending and Accept change clients_, after which its positions would
    // no longer match those in polled.
    Serve(polled);
    if (polled[0].revents & POLLIN)
      TakePending();
    if (polled[1].revents & POLLIN)
      Accept();
    DropLateHandshakes();
  }
}

// Until the first handshake is due, else as long as nothing happens.
int TextSocket::Timeout() const {
  // A deadline of 0 means the handshake is over, so 0 can also stand for none found.
  uint64_t first = 0;
  for (const std::unique_ptr<WebSocketClient> &client : clients_)
    if (client->Deadline() && (!first || client->Deadline() < first))
      first = client->Deadline();
  if (!first)
    return -1;
  const uint64_t now = NowMs();
  // A deadline of 10000 with now at 9400 waits 600 ms; one already past makes poll return at once.
  return first <= now ? 0 : static_cast<int>(first - now);
}

void TextSocket::Serve(const std::vector<pollfd> &polled) {
  for (size_t i = 0; i < clients_.size(); ++i)
    if (!Keeps(*clients_[i], polled[i + 2].revents, latest_))
      clients_[i].reset();
  DropClosed();
}

void TextSocket::TakePending() {
  uint64_t count = 0;
  // The read sets the eventfd back to 0, so several Sends may cost one wake-up. It comes before
  // the swap, so a page sent after the swap raises the eventfd again and is taken next round.
  [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
  std::vector<std::string> pages;
  {
    std::lock_guard lock(mutex_);
    pages.swap(pending_);
  }
  for (std::string &page : pages) {
    const std::string frame = TextFrame(page);
    // A client may already be null from an earlier page of this batch. One still in its handshake
    // takes nothing here and gets latest_ when that is done.
    for (std::unique_ptr<WebSocketClient> &client : clients_)
      if (client && !client->Queue(frame))
        client.reset();
    latest_ = std::move(page);
  }
  DropClosed();
}

// Past the most clients a connection is closed at once: a waiting one would hold the
// listening queue.
void TextSocket::Accept() {
  for (;;) {
    const int fd = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
      return;
    if (clients_.size() >= kMostClients) {
      close(fd);
      continue;
    }
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
    clients_.push_back(std::make_unique<WebSocketClient>(fd, NowMs() + kHandshakeMs));
  }
}

void TextSocket::DropLateHandshakes() {
  const uint64_t now = NowMs();
  for (std::unique_ptr<WebSocketClient> &client : clients_)
    if (client->Deadline() && client->Deadline() <= now)
      client.reset();
  DropClosed();
}

void TextSocket::DropClosed() {
  std::erase(clients_, nullptr);
}
