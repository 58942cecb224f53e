#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/encoding.h"
#include "platform/faults.h"
#include "platform/host.h"
#include "platform/win32/folder_index.h"

namespace {

std::string &Root() {
  static std::string root = ".";
  return root;
}

// The entry of `directory` that stands for `component` but for its case or the way an
// unpacker wrote it, if there is one.
std::optional<std::string> FindByMeaning(const std::string &directory,
                                         const std::string &component) {
  const FolderIndex *index = IndexOfFolder(directory);
  if (!index || index->Find(component).empty())
    return std::nullopt;
  return index->Find(component).front().name;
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

// The canonical path of an existing file, following every symbolic link.
std::optional<std::string> Resolved(const std::string &path) {
  char *resolved = realpath(path.c_str(), nullptr);
  if (!resolved)
    return std::nullopt;
  std::string result = resolved;
  std::free(resolved);
  return result;
}

bool InsideRoot(const std::string &resolved) {
  const std::string &root = Root();
  return root == "/" || resolved == root ||
         (resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
          resolved[root.size()] == '/');
}

// Reads what fstat says is there and never more: a file that grows meanwhile is cut.
std::string ReadKnownSize(int descriptor, size_t size) {
  std::string contents(size, '\0');
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::read(descriptor, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  contents.resize(done);
  return contents;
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

constexpr const char kTemporaryInfix[] = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;

std::string TemporaryName(const std::string &target) {
  static std::mt19937 random{std::random_device{}()};
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = target + kTemporaryInfix;
  for (size_t i = 0; i < kTemporarySuffixLength; ++i)
    name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// A new file of its own (never an existing one or a planted link), with the mode of the
// file it replaces, else the one the umask gives.
int CreateTemporary(const std::string &target, std::string &name) {
  struct stat old;
  const bool replaces = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(target);
    int descriptor =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      if (replaces)
        fchmod(descriptor, old.st_mode & 07777);
      return descriptor;
    }
    if (errno != EEXIST)
      return -1;
  }
  return -1;
}

// A read-only file stays as it is, even for a user the permissions do not bind.
bool MayReplace(const std::string &target) {
  struct stat info;
  if (stat(target.c_str(), &info) != 0)
    return errno == ENOENT;
  return (info.st_mode & 0222) != 0 && access(target.c_str(), W_OK) == 0;
}

FILE *OpenAtomicWrite(const std::string &target) {
  const std::string directory = std::filesystem::path(target).parent_path().string();
  auto resolvedDirectory = Resolved(directory);
  if (!resolvedDirectory || !InsideRoot(*resolvedDirectory) || !MayReplace(target))
    return nullptr;
  std::string name;
  int descriptor = CreateTemporary(target, name);
  if (descriptor < 0)
    return nullptr;
  auto *cookie = new WriteCookie{descriptor, name, target};
  FILE *stream = fopencookie(cookie, "w", {nullptr, CookieWrite, nullptr, CookieCloseWrite});
  if (!stream) {
    ::close(descriptor);
    ::unlink(name.c_str());
    delete cookie;
    return nullptr;
  }
  cookie->stream = stream;
  OpenStreams().insert(stream);
  return stream;
}

// Set when the program starts, before any file of the game is written.
const timespec processStart = [] {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

bool OlderThanProcess(const struct stat &info) {
  return info.st_mtim.tv_sec < processStart.tv_sec || (info.st_mtim.tv_sec == processStart.tv_sec &&
                                                       info.st_mtim.tv_nsec < processStart.tv_nsec);
}

// The temporaries of `target` that a killed run left behind.
void RemoveLeftTemporaries(const std::string &target) {
  const std::filesystem::path path(target);
  const std::string directory = path.parent_path().string();
  auto resolvedDirectory = Resolved(directory);
  if (!resolvedDirectory || !InsideRoot(*resolvedDirectory))
    return;
  const std::string prefix = path.filename().string() + kTemporaryInfix;
  DIR *dir = opendir(directory.c_str());
  if (!dir)
    return;
  while (dirent *entry = readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + kTemporarySuffixLength ||
        entryName.compare(0, prefix.size(), prefix) != 0)
      continue;
    const std::string leftover = directory + "/" + entryName;
    struct stat info;
    if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && OlderThanProcess(info))
      ::unlink(leftover.c_str());
  }
  closedir(dir);
}

// Once for each file in a run: at start-up for the save file.
void RemoveLeftTemporariesOnce(const std::string &target) {
  static std::set<std::string> swept;
  if (swept.size() < 4096 && swept.insert(target).second)
    RemoveLeftTemporaries(target);
}

} // namespace

void SetGameDirectory(const std::string &directory) {
  std::error_code error;
  auto absolute = std::filesystem::weakly_canonical(directory, error);
  Root() = error ? directory : absolute.string();
}

HostFile ReadHostFile(const std::string &path, size_t maxBytes) {
  auto resolved = Resolved(path);
  if (!resolved)
    return {std::nullopt, FileRefusal::Missing};
  if (!InsideRoot(*resolved))
    return {std::nullopt, FileRefusal::Outside};
  int descriptor =
      ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (descriptor < 0)
    return {std::nullopt, FileRefusal::Missing};
  HostFile file;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
    file.refusal = FileRefusal::NotRegular;
  else if (static_cast<uint64_t>(info.st_size) > maxBytes)
    file.refusal = FileRefusal::TooLarge;
  else
    file.bytes = ReadKnownSize(descriptor, static_cast<size_t>(info.st_size));
  ::close(descriptor);
  return file;
}

const char *RefusalText(FileRefusal refusal) {
  switch (refusal) {
  case FileRefusal::None:
    break;
  case FileRefusal::Missing:
    return "is missing";
  case FileRefusal::NotRegular:
    return "is not a regular file";
  case FileRefusal::Outside:
    return "lies outside the story (a symbolic link)";
  case FileRefusal::TooLarge:
    return "is too large";
  }
  return "";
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
    auto other = FindByMeaning(path, component);
    path += '/';
    path += other.value_or(component);
  }
  return path;
}

FILE *OpenGameFile(const char *name, const char *mode, size_t maxBytes) {
  auto path = MapGamePath(name);
  if (path)
    RemoveLeftTemporariesOnce(*path);
  FILE *stream = nullptr;
  if (path && mode && mode[0] == 'r') {
    if (auto bytes = ReadHostFile(*path, maxBytes).bytes)
      stream = OpenTextRead(std::move(*bytes));
  } else if (path && mode && mode[0] == 'w') {
    stream = OpenAtomicWrite(*path);
  }
  LogOpen(name, stream != nullptr);
  return stream;
}

std::optional<std::string> ReadGameFile(const char *name, size_t maxBytes) {
  auto path = MapGamePath(name);
  auto bytes = path ? ReadHostFile(*path, maxBytes).bytes : std::nullopt;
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
