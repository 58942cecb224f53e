// The text log: each page's text appended to a file of the reader's choosing as the page
// appears, a blank line between pages. What goes wrong ends the log, with the reason for
// the caller to say; play goes on.
#pragma once

#include <memory>
#include <string>

class TextLog {
public:
  // `path` opened to append, created when missing; nothing, with the reason, when it
  // cannot be (a named pipe with no reader among the reasons).
  static std::unique_ptr<TextLog> Open(const std::string &path, std::string &reason);
  ~TextLog();
  TextLog(const TextLog &) = delete;
  TextLog &operator=(const TextLog &) = delete;

  // Written at once, never waiting: what a full pipe cannot take is lost. False, with the
  // reason, once the file cannot be written; the log is over then.
  bool Append(const std::string &utf8, std::string &reason);

private:
  TextLog(std::string path, int fd, bool started);

  std::string path_;
  int fd_;
  bool started_; // the file holds text: the next page goes after a blank line
};
