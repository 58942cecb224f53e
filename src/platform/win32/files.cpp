#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/encoding.h"
#include "platform/faults.h"
#include "platform/host.h"
#include "platform/win32/beneath.h"
#include "platform/win32/folder_index.h"
#include "platform/win32/story_source.h"
#include "platform/win32/temporary_name.h"
#include "platform/win32/unread_files.h"
#include "platform/win32/writable_place.h"

namespace {

std::string &Root() {
  static std::string root = ".";
  return root;
}

// The index of a story's folder, whether it lies on the disk or in an archive.
const FolderIndex *IndexOf(const std::string &directory) {
  std::string relative;
  if (const ArchiveStory *archive = ArchiveHolding(directory, relative))
    return archive->IndexOf(relative);
  return IndexOfFolder(directory);
}

bool Exists(const std::string &path) {
  std::string relative;
  if (const ArchiveStory *archive = ArchiveHolding(path, relative))
    return archive->Holds(relative);
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` that stands for `component` but for its case or the way an
// unpacker wrote it, if there is one.
std::optional<std::string> FindByMeaning(const std::string &directory,
                                         const std::string &component) {
  const FolderIndex *index = IndexOf(directory);
  if (!index || index->Find(component).empty())
    return std::nullopt;
  return index->Find(component).front().name;
}

// Drops empty and "." components, so "a//./b" gives "a" and "b". A ".." is kept, for MapGamePath
// to refuse.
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

// A folder opened once: every file of the story is opened beneath the game directory,
// every save beneath the writable place. Null when it cannot be opened.
int FolderDescriptor(const std::string &folder) {
  static std::map<std::string, int> opened;
  const auto found = opened.find(folder);
  if (found != opened.end())
    return found->second;
  const int descriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return descriptor;
  // Tests move from folder to folder; a run has two.
  if (opened.size() >= 64) {
    for (const auto &[path, kept] : opened)
      ::close(kept);
    opened.clear();
  }
  opened.emplace(folder, descriptor);
  return descriptor;
}

std::optional<std::string> RelativeTo(const std::string &base, const std::string &path) {
  if (path == base)
    return ".";
  const std::string prefix = base == "/" ? base : base + "/";
  if (path.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  return path.substr(prefix.size());
}

// A host path below the game directory or the writable place: the folder it lies beneath
// and the path relative to it. Nothing for any other path.
struct Beneath {
  std::string base;
  std::string relative;
};

std::optional<Beneath> Locate(const std::string &path) {
  if (WritablePlace() != Root())
    if (std::optional<std::string> relative = RelativeTo(WritablePlace(), path))
      return Beneath{WritablePlace(), *relative};
  if (std::optional<std::string> relative = RelativeTo(Root(), path))
    return Beneath{Root(), *relative};
  return std::nullopt;
}

// A path's folder beneath the game directory or the writable place, and the name in it.
struct Placed {
  int directory = -1; // a descriptor the caller closes
  std::string name;
};

std::optional<Placed> PlaceBeneath(const std::string &path) {
  const std::optional<Beneath> beneath = Locate(path);
  if (!beneath || beneath->relative == ".")
    return std::nullopt;
  const int base = FolderDescriptor(beneath->base);
  if (base < 0)
    return std::nullopt;
  const std::string &relative = beneath->relative;
  const size_t slash = relative.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : relative.substr(0, slash);
  const int directory = OpenBeneath(base, folder, O_PATH | O_DIRECTORY);
  if (directory < 0)
    return std::nullopt;
  return Placed{directory, relative.substr(slash + 1)};
}

bool IsSaveFolder(const std::string &component) {
  return FoldedName(component) == "save";
}

// The folder the game's save names lie in, once the app has chosen one.
std::optional<std::string> &ChosenPlace() {
  static std::optional<std::string> place;
  return place;
}

void MakeWritablePlaceFor(const std::string &target) {
  const std::string &place = WritablePlace();
  if (place != Root() && target.compare(0, place.size() + 1, place + "/") == 0)
    MakeFolders(place + "/save");
}

// Reads what fstat says is there and never more: a file that grows meanwhile is cut.
std::string ReadKnownSize(int descriptor, size_t size, int &error) {
  std::string contents(size, '\0');
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::read(descriptor, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      error = errno;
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

// At the end of the bytes the count is 0, which stdio takes as end of file.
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

// Text ends before the first 0x1A byte, as in the text mode of the Windows C runtime. Line endings
// are passed on unchanged.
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
  WholeFileWrite file;
  // Stays set after the first failed write, so that closing discards the temporary even if later
  // writes succeed.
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
  if (!out->file.Write({buffer, size})) {
    out->failed = true;
    errno = out->file.Error();
    return -1;
  }
  return static_cast<ssize_t>(size);
}

int CookieCloseWrite(void *cookie) {
  auto *out = static_cast<WriteCookie *>(cookie);
  const bool ok = !out->failed && out->file.Commit(SetAsideUnreadFile);
  OpenStreams().erase(out->stream);
  delete out;
  return ok ? 0 : EOF;
}

// A read-only file stays as it is, even for a user the permissions do not bind.
bool MayReplace(int directory, const std::string &target) {
  struct stat info;
  if (fstatat(directory, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT;
  return (info.st_mode & 0222) != 0 && faccessat(directory, target.c_str(), W_OK, 0) == 0;
}

FILE *OpenAtomicWrite(const std::string &target) {
  // An archive is never written, nor the cache it was unpacked in.
  if (!StoryArchivePath().empty() && !ChosenPlace())
    return nullptr;
  MakeWritablePlaceFor(target);
  std::optional<Placed> placed = PlaceBeneath(target);
  if (!placed)
    return nullptr;
  if (!MayReplace(placed->directory, placed->name)) {
    ::close(placed->directory);
    return nullptr;
  }
  auto *cookie = new WriteCookie;
  FILE *stream = nullptr;
  if (cookie->file.Replace(placed->directory, placed->name, 0666))
    stream = fopencookie(cookie, "w", {nullptr, CookieWrite, nullptr, CookieCloseWrite});
  if (!stream) {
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

// A temporary written since the start may belong to a stream that is still open, so only older
// ones count as left behind.
bool OlderThanProcess(const struct stat &info) {
  return info.st_mtim.tv_sec < processStart.tv_sec || (info.st_mtim.tv_sec == processStart.tv_sec &&
                                                       info.st_mtim.tv_nsec < processStart.tv_nsec);
}

// Whether a temporary is being written: its writer holds its lock.
bool BeingWritten(int directory, const std::string &name) {
  const int descriptor =
      openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0)
    return true;
  const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
  ::close(descriptor);
  return locked;
}

// The temporaries of `target` that a killed run left behind; never one that another
// player of the same story is writing.
void RemoveLeftTemporaries(const std::string &target) {
  std::optional<Placed> placed = PlaceBeneath(target);
  if (!placed)
    return;
  const int listing = openat(placed->directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR *dir = listing < 0 ? nullptr : fdopendir(listing);
  if (!dir) {
    if (listing >= 0)
      ::close(listing);
    ::close(placed->directory);
    return;
  }
  const std::string prefix = placed->name + kTemporaryInfix;
  while (dirent *entry = readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + kTemporarySuffixLength ||
        entryName.compare(0, prefix.size(), prefix) != 0)
      continue;
    struct stat info;
    if (fstatat(placed->directory, entryName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && OlderThanProcess(info) &&
        !BeingWritten(placed->directory, entryName))
      unlinkat(placed->directory, entryName.c_str(), 0);
  }
  closedir(dir);
  ::close(placed->directory);
}

// Once for each file in a run: at start-up for the save file.
void RemoveLeftTemporariesOnce(const std::string &target) {
  static std::set<std::string> swept;
  // The size test bounds the set: after 4096 different targets no more are swept in this run.
  if (swept.size() < 4096 && swept.insert(target).second)
    RemoveLeftTemporaries(target);
}

// A file opened with O_PATH, not yet for reading: its type is known before anything could
// wait on it.
HostFile ReadRegular(int file, size_t maxBytes) {
  HostFile read;
  struct stat info;
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
    read.refusal = FileRefusal::NotRegular;
    return read;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    read.refusal = FileRefusal::TooLarge;
    return read;
  }
  const int descriptor = ReopenForReading(file);
  if (descriptor < 0) {
    read.refusal = FileRefusal::Missing;
    read.error = errno;
    return read;
  }
  read.bytes = ReadKnownSize(descriptor, static_cast<size_t>(info.st_size), read.error);
  ::close(descriptor);
  return read;
}

// What a failed open beneath a folder was: a link or a climb out, or nothing there.
FileRefusal RefusalOfOpen() {
  return errno == ELOOP || errno == EXDEV ? FileRefusal::Outside : FileRefusal::Missing;
}

} // namespace

void SetGameDirectory(const std::string &directory) {
  if (directory != StoryArchiveRoot())
    ForgetStoryArchive();
  std::error_code error;
  auto absolute = std::filesystem::weakly_canonical(directory, error);
  Root() = error ? directory : absolute.string();
  ChosenPlace().reset();
}

HostFile ReadHostFile(const std::string &path, size_t maxBytes) {
  std::string relative;
  if (const ArchiveStory *archive = ArchiveHolding(path, relative))
    return archive->Read(relative, maxBytes);
  const std::optional<Beneath> beneath = Locate(path);
  if (!beneath)
    return {std::nullopt, FileRefusal::Outside};
  const int base = FolderDescriptor(beneath->base);
  if (base < 0)
    return {std::nullopt, RefusalOfOpen()};
  return ReadFileIn(base, beneath->relative, maxBytes);
}

HostFile ReadFileIn(int folder, const std::string &name, size_t maxBytes) {
  const int file = OpenBeneath(folder, name, O_PATH);
  if (file < 0)
    return {std::nullopt, RefusalOfOpen()};
  HostFile read = ReadRegular(file, maxBytes);
  ::close(file);
  return read;
}

bool IsRegularHostFile(const std::string &path) {
  std::string relative;
  if (const ArchiveStory *archive = ArchiveHolding(path, relative))
    return archive->HoldsFile(relative);
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

HostFile ReadSmallFile(const std::string &path, size_t maxBytes) {
  const int file = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (file < 0)
    return {std::nullopt, FileRefusal::Missing, errno};
  HostFile read = ReadRegular(file, maxBytes);
  ::close(file);
  return read;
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

const std::string &WritablePlace() {
  return ChosenPlace() ? *ChosenPlace() : Root();
}

// Unpackers and copies often drop a story's empty save folder; a story that can be
// written where it lies saves there all the same.
void MakeSaveFolderBeside() {
  const std::optional<std::string> save = MapGamePath("save");
  if (save && !Exists(*save))
    mkdirat(FolderDescriptor(Root()), "save", 0777); // failing, the game's save says so
}

void ChooseWritablePlace() {
  ChosenPlace().reset();
  const std::optional<std::string> stories =
      StoriesFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const bool archive = !StoryArchivePath().empty();
  if (!archive && CanSaveBeside(FolderDescriptor(Root()))) {
    MakeSaveFolderBeside();
    return;
  }
  if (!stories)
    return;
  std::vector<std::optional<std::string>> scenarios;
  for (const char *name : kScenarioFileNames) {
    const std::optional<std::string> path = MapGamePath(name);
    scenarios.push_back(path ? ReadHostFile(*path, kMaxScenarioFileBytes).bytes : std::nullopt);
  }
  const std::string placeName =
      StoryPlaceName(archive ? ArchiveStoryName(StoryArchivePath()) : Root(), scenarios);
  TakeOverCopiedDemo(*stories, placeName);
  ChosenPlace() = *stories + "/" + placeName;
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
  if (IsSaveFolder(components.front()) && WritablePlace() != Root()) {
    path = WritablePlace() + "/save";
    components.erase(components.begin());
  }
  for (const auto &component : components) {
    if (component == "..")
      return std::nullopt;
    std::string exact = path + "/" + component;
    if (Exists(exact)) {
      path = exact;
      continue;
    }
    auto other = FindByMeaning(path, component);
    path += '/';
    path += other.value_or(component);
  }
  return path;
}

std::vector<std::string> OtherSpellings(const char *name) {
  const std::optional<std::string> path = MapGamePath(name);
  const std::optional<std::string> utf8 = name ? Cp932ToUtf8(name) : std::nullopt;
  if (!path || !utf8)
    return {};
  const std::filesystem::path mapped(*path);
  std::string component = *utf8;
  component = component.substr(component.find_last_of('\\') + 1);
  const FolderIndex *index = IndexOf(mapped.parent_path().string());
  if (!index)
    return {};
  std::vector<std::string> others;
  for (const FolderIndex::Entry &entry : index->Find(component))
    if (entry.name != mapped.filename().string())
      others.push_back((mapped.parent_path() / entry.name).string());
  return others;
}

FILE *OpenGameFile(const char *name, const char *mode, size_t maxBytes) {
  auto path = MapGamePath(name);
  if (path)
    RemoveLeftTemporariesOnce(*path);
  FILE *stream = nullptr;
  if (path && mode && mode[0] == 'r') {
    HostFile file = ReadHostFile(*path, maxBytes);
    NoteRead(*path, file.refusal);
    if (file.bytes)
      stream = OpenTextRead(std::move(*file.bytes));
  } else if (path && mode && mode[0] == 'w') {
    stream = OpenAtomicWrite(*path);
  }
  LogOpen(name, stream != nullptr);
  return stream;
}

// Unlike a stream from OpenGameFile, the bytes are not cut at 0x1A.
std::optional<std::string> ReadGameFile(const char *name, size_t maxBytes) {
  auto path = MapGamePath(name);
  auto bytes = path ? ReadHostFile(*path, maxBytes).bytes : std::nullopt;
  LogOpen(name, bytes.has_value());
  return bytes;
}

bool WriteGameFile(const char *name, std::string_view bytes) {
  const std::optional<std::string> path = MapGamePath(name);
  if (path)
    RemoveLeftTemporariesOnce(*path);
  FILE *stream = path ? OpenAtomicWrite(*path) : nullptr;
  if (!stream)
    return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fclose(stream) == 0 && written;
}

int OpenGameFileCount() {
  return static_cast<int>(OpenStreams().size());
}

void CloseGameFiles() {
  // A copy is walked because each fclose erases its stream from the set itself.
  std::set<FILE *> streams = OpenStreams();
  for (FILE *stream : streams)
    std::fclose(stream);
}
