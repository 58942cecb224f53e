/*
 * Gathers input until the handshake is complete, then feeds it to the frame parser. The answers of
 * both and the pages all go through out_, so they leave in the order they were queued, and sent_
 * counts what has gone from its front. closing_ stops further reading and queuing, and the client
 * is reported as finished once Flush has emptied out_.
 */
#include "reader/websocket_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "reader/websocket_handshake.h"

namespace {

constexpr size_t kReadBytes = 65536;
// Reads a wake-up, so that one client sending without end cannot keep the others waiting.
constexpr int kReadsPerWake = 16;

} // namespace

WebSocketClient::WebSocketClient(int fd, uint64_t deadline) : fd_(fd), deadline_(deadline) {}

WebSocketClient::~WebSocketClient() {
  close(fd_);
}

bool WebSocketClient::Readable(const std::string &latest) {
  char buffer[kReadBytes];
  for (int read = 0; read < kReadsPerWake && !closing_; ++read) {
    const ssize_t got = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0)
      return false;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        break;
      return false;
    }
    const std::string_view bytes(buffer, static_cast<size_t>(got));
    if (open_)
      Frames(bytes);
    else
      Handshake(bytes, latest);
  }
  // Pongs for a flood of pings count against the bound too.
  if (out_.size() - sent_ > kMostQueuedBytes)
    return false;
  return Flush();
}

void WebSocketClient::Handshake(std::string_view bytes, const std::string &latest) {
  // A request may come in pieces, so the whole text so far is tried each time.
  request_ += bytes;
  const HandshakeAnswer answer = AnswerHandshake(request_);
  if (answer.kind == HandshakeAnswer::Kind::Incomplete)
    return;
  out_ += answer.response;
  if (answer.kind == HandshakeAnswer::Kind::Refuse) {
    closing_ = true;
    return;
  }
  open_ = true;
  deadline_ = 0;
  if (!latest.empty())
    out_ += TextFrame(latest);
  // Frames may arrive in the same read as the request's end; they are copied out before request_
  // is cleared.
  const std::string after = request_.substr(answer.consumed);
  request_.clear();
  Frames(after);
}

void WebSocketClient::Frames(std::string_view bytes) {
  // The reply to a close frame is in out_ by now, and Flush sends it before the drop.
  if (!frames_.Take(bytes, out_))
    closing_ = true;
}

bool WebSocketClient::Queue(std::string_view frame) {
  if (!open_ || closing_)
    return true;
  // Only unsent bytes count: with 1000000 waiting, a frame of 48576 still fits and one of 48577
  // does not.
  if (out_.size() - sent_ + frame.size() > kMostQueuedBytes)
    return false;
  out_ += frame;
  return Flush();
}

bool WebSocketClient::Flush() {
  while (sent_ < out_.size()) {
    const ssize_t done =
        send(fd_, out_.data() + sent_, out_.size() - sent_, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (done < 0 && errno == EINTR)
      continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      break;
    if (done <= 0)
      return false;
    sent_ += static_cast<size_t>(done);
  }
  if (sent_ == out_.size()) {
    out_.clear();
    sent_ = 0;
    return !closing_;
  }
  // What has gone is let go of now and then, not on every partial send.
  if (sent_ >= kReadBytes) {
    out_.erase(0, sent_);
    sent_ = 0;
  }
  return true;
}
