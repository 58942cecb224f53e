// One client of the text socket, on a non-blocking socket: its handshake, the frames
// queued for it, and what it sends, read and dropped. Nothing here waits: what the socket
// cannot take now stays queued, up to a bound past which the client is to be dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/websocket_frames.h"

class WebSocketClient {
public:
  // What may wait for a client that does not read: several of the longest pages.
  static constexpr size_t kMostQueuedBytes = 1 << 20;

  // Takes `fd`, closing it when done; the handshake is to be over by `deadline`.
  WebSocketClient(int fd, uint64_t deadline);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient &) = delete;
  WebSocketClient &operator=(const WebSocketClient &) = delete;

  int Fd() const { return fd_; }
  bool Open() const { return open_; }
  uint64_t Deadline() const { return deadline_; }
  bool WantsWrite() const { return sent_ < out_.size(); }

  // Each false when the client is to be dropped: it closed, broke the protocol, was
  // refused, or lets too much wait.
  // The socket has bytes; `latest`, the page on screen, goes first once the handshake is
  // over.
  bool Readable(const std::string &latest);
  bool Writable() { return Flush(); }
  // A frame for an open client; nothing for one still in its handshake.
  bool Queue(std::string_view frame);

private:
  void Handshake(std::string_view bytes, const std::string &latest);
  void Frames(std::string_view bytes);
  bool Flush();

  int fd_;
  uint64_t deadline_;
  bool open_ = false;
  bool closing_ = false; // to be dropped once what is queued has gone
  std::string request_;
  ClientFrames frames_;
  std::string out_;
  size_t sent_ = 0;
};
