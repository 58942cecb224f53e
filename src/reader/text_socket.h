// The text socket: a WebSocket server on 127.0.0.1 for the reader's own tools (texthooker
// pages, dictionaries). Every client gets each page's text as one text message as the page
// appears, and the page on screen as it connects; what clients send is read and dropped.
// It runs on a thread of its own over non-blocking sockets, so the game never waits on
// the network: a client that does not read is dropped once its queue is full.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "reader/websocket_client.h"

class TextSocket {
public:
  static constexpr size_t kMostClients = 16;

  // Listening on `port` of 127.0.0.1 only (0: a free one the system picks); nothing, with
  // the reason, when it cannot.
  static std::unique_ptr<TextSocket> Open(int port, std::string &reason);
  ~TextSocket();
  TextSocket(const TextSocket &) = delete;
  TextSocket &operator=(const TextSocket &) = delete;

  int Port() const { return port_; }
  // The page that has appeared, for every client. Never waits on the network.
  void Send(const std::string &utf8);

private:
  TextSocket(int listening, int wake, int port);
  void Run();
  int Timeout() const;
  void Serve(const std::vector<struct pollfd> &polled);
  void TakePending();
  void Accept();
  void DropLateHandshakes();
  void DropClosed();

  int listening_;
  int wake_; // an eventfd: Send's nudge to the thread
  int port_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> pending_; // sent, not yet taken by the thread
  // The thread's own.
  std::string latest_;
  std::vector<std::unique_ptr<WebSocketClient>> clients_;
  std::thread thread_;
};
