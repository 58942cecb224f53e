#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/encoding.h"
#include "platform/faults.h"
#include "platform/host.h"

namespace {

std::string &Root() {
  static std::string root = ".";
  return root;
}

bool SameIgnoringCase(const std::string &a, const std::string &b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The entry of `directory` spelt like `component` but for case, if there is one; the
// first in sorted order, so the choice never depends on the directory's order.
std::optional<std::string> FindIgnoringCase(const std::string &directory,
                                            const std::string &component) {
  DIR *dir = opendir(directory.c_str());
  if (!dir)
    return std::nullopt;
  std::vector<std::string> matches;
  while (dirent *entry = readdir(dir))
    if (SameIgnoringCase(entry->d_name, component))
      matches.emplace_back(entry->d_name);
  closedir(dir);
  if (matches.empty())
    return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> SplitComponents(const std::string &path) {
  std::vector<std::string> components;
  std::stringstream stream(path);
  std::string component;
  while (std::getline(stream, component, '/'))
    if (!component.empty() && component != ".")
      components.push_back(component);
  return components;
}

void LogOpen(const char *name, bool found) {
  CurrentHost().OnFileOpen(Cp932ToUtf8Lossy(name ? name : "").c_str(), found);
}

std::optional<std::string> ReadHostFile(const std::string &path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    return std::nullopt;
  struct stat info;
  std::optional<std::string> bytes;
  if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string contents(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < contents.size()) {
      ssize_t n = ::read(descriptor, contents.data() + done, contents.size() - done);
      if (n <= 0)
        break;
      done += static_cast<size_t>(n);
    }
    contents.resize(done);
    bytes = std::move(contents);
  }
  ::close(descriptor);
  return bytes;
}

// The game's streams not yet closed.
std::set<FILE *> &OpenStreams() {
  static std::set<FILE *> streams;
  return streams;
}

// A read stream over bytes held by the stream itself.
struct ReadCookie {
  std::string bytes;
  size_t position = 0;
  FILE *stream = nullptr;
};

ssize_t CookieRead(void *cookie, char *buffer, size_t size) {
  auto *in = static_cast<ReadCookie *>(cookie);
  size_t count = std::min(size, in->bytes.size() - in->position);
  std::memcpy(buffer, in->bytes.data() + in->position, count);
  in->position += count;
  return static_cast<ssize_t>(count);
}

int CookieCloseRead(void *cookie) {
  auto *in = static_cast<ReadCookie *>(cookie);
  OpenStreams().erase(in->stream);
  delete in;
  return 0;
}

FILE *OpenTextRead(std::string bytes) {
  size_t end = bytes.find('\x1A');
  if (end != std::string::npos)
    bytes.resize(end);
  auto *cookie = new ReadCookie{std::move(bytes)};
  FILE *stream = fopencookie(cookie, "r", {CookieRead, nullptr, nullptr, CookieCloseRead});
  if (!stream) {
    delete cookie;
    return nullptr;
  }
  cookie->stream = stream;
  OpenStreams().insert(stream);
  return stream;
}

// A write stream into a temporary file that replaces the target only on a clean close.
struct WriteCookie {
  int descriptor;
  std::string temporary;
  std::string target;
  bool failed = false;
  FILE *stream = nullptr;
};

ssize_t CookieWrite(void *cookie, const char *buffer, size_t size) {
  auto *out = static_cast<WriteCookie *>(cookie);
  if (FaultActive("file.write")) {
    out->failed = true;
    errno = EIO;
    return -1;
  }
  size_t written = 0;
  while (written < size) {
    ssize_t n = ::write(out->descriptor, buffer + written, size - written);
    if (n < 0) {
      out->failed = true;
      return -1;
    }
    written += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(size);
}

int CookieCloseWrite(void *cookie) {
  auto *out = static_cast<WriteCookie *>(cookie);
  bool ok = !out->failed && fsync(out->descriptor) == 0;
  ok = ::close(out->descriptor) == 0 && ok;
  ok = ok && std::rename(out->temporary.c_str(), out->target.c_str()) == 0;
  if (!ok)
    ::unlink(out->temporary.c_str());
  OpenStreams().erase(out->stream);
  delete out;
  return ok ? 0 : EOF;
}

FILE *OpenAtomicWrite(const std::string &target) {
  std::string pattern = target + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int descriptor = mkstemp(name.data());
  if (descriptor < 0)
    return nullptr;
  fchmod(descriptor, 0644);
  auto *cookie = new WriteCookie{descriptor, name.data(), target};
  FILE *stream = fopencookie(cookie, "w", {nullptr, CookieWrite, nullptr, CookieCloseWrite});
  if (!stream) {
    ::close(descriptor);
    ::unlink(name.data());
    delete cookie;
    return nullptr;
  }
  cookie->stream = stream;
  OpenStreams().insert(stream);
  return stream;
}

} // namespace

void SetGameDirectory(const std::string &directory) {
  std::error_code error;
  auto absolute = std::filesystem::weakly_canonical(directory, error);
  Root() = error ? directory : absolute.string();
}

const std::string &GameDirectory() {
  return Root();
}

std::optional<std::string> MapGamePath(const char *name) {
  if (!name || !*name)
    return std::nullopt;
  auto utf8 = Cp932ToUtf8(name);
  if (!utf8)
    return std::nullopt;
  std::replace(utf8->begin(), utf8->end(), '\\', '/');
  if (utf8->front() == '/' || utf8->find(':') != std::string::npos)
    return std::nullopt;
  auto components = SplitComponents(*utf8);
  if (components.empty())
    return std::nullopt;
  std::string path = Root();
  for (const auto &component : components) {
    if (component == "..")
      return std::nullopt;
    std::string exact = path + "/" + component;
    struct stat info;
    if (lstat(exact.c_str(), &info) == 0) {
      path = exact;
      continue;
    }
    auto other = FindIgnoringCase(path, component);
    path += '/';
    path += other.value_or(component);
  }
  return path;
}

FILE *OpenGameFile(const char *name, const char *mode) {
  auto path = MapGamePath(name);
  FILE *stream = nullptr;
  if (path && mode && mode[0] == 'r') {
    if (auto bytes = ReadHostFile(*path))
      stream = OpenTextRead(std::move(*bytes));
  } else if (path && mode && mode[0] == 'w') {
    stream = OpenAtomicWrite(*path);
  }
  LogOpen(name, stream != nullptr);
  return stream;
}

std::optional<std::string> ReadGameFile(const char *name) {
  auto path = MapGamePath(name);
  auto bytes = path ? ReadHostFile(*path) : std::nullopt;
  LogOpen(name, bytes.has_value());
  return bytes;
}

int OpenGameFileCount() {
  return static_cast<int>(OpenStreams().size());
}

void CloseGameFiles() {
  std::set<FILE *> streams = OpenStreams();
  for (FILE *stream : streams)
    std::fclose(stream);
}
