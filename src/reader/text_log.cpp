/*
 * Holds one descriptor open for the log's whole life, so the path is resolved only once. An entry
 * that a full pipe cannot take is cut short and still counts as a success; a harder write error
 * closes the descriptor and leaves fd_ at -1, after which Append does nothing and returns true.
 */
#include "reader/text_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<TextLog> TextLog::Open(const std::string &path, std::string &reason) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = "text_log: cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat file {};
  const bool started = fstat(fd, &file) == 0 && file.st_size > 0;
  return std::unique_ptr<TextLog>(new TextLog(path, fd, started));
}

TextLog::TextLog(std::string path, int fd, bool started)
    : path_(std::move(path)), fd_(fd), started_(started) {}

TextLog::~TextLog() {
  if (fd_ >= 0)
    close(fd_);
}

bool TextLog::Append(const std::string &utf8, std::string &reason) {
  if (fd_ < 0)
    return true;
  // Into an empty file, pages "A" and "B" go as "A\n" and "\nB\n"; a file that already held text
  // gets the blank line first.
  const std::string entry = (started_ ? "\n" : "") + utf8 + "\n";
  started_ = true;
  size_t written = 0;
  while (written < entry.size()) {
    const ssize_t done = write(fd_, entry.data() + written, entry.size() - written);
    if (done < 0 && errno == EINTR)
      continue;
    if (done < 0 && errno == EAGAIN)
      return true;
    if (done <= 0) {
      reason = "text_log: cannot write " + path_ + ": " +
               (done < 0 ? std::strerror(errno) : "nothing written") + "; the log stops";
      close(fd_);
      fd_ = -1;
      return false;
    }
    written += static_cast<size_t>(done);
  }
  return true;
}
