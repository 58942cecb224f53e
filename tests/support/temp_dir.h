// A fresh directory under the system's temporary directory, removed with its contents.
#pragma once

#include <string>

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &path() const { return path_; }
  // Writes `bytes` to `relative` (slash-separated), creating its directories.
  void Write(const std::string &relative, const std::string &bytes) const;
  std::string Read(const std::string &relative) const;
  bool Exists(const std::string &relative) const;

private:
  std::string path_;
};
