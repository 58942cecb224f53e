/*
 * Keeps the one archive that is currently the story and tells which paths lie inside it.
 * OpenStoryArchive forgets the previous archive, opens the new one, lists its members and finds
 * the story's folder; then it either keeps an ArchiveStory to read in place or unpacks into the
 * cache. The outcome sits in two function statics, the current archive and the passed-over lines,
 * which the accessors below read.
 */
#include "platform/win32/story_source.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/console/say_to_user.h"
#include "platform/win32/archive_cache.h"
#include "platform/win32/beneath.h"
#include "platform/win32/entry_names.h"

namespace {

struct OpenArchive {
  std::string path;
  std::string root;
  // Null when the archive was unpacked; ArchiveHolding then claims no path.
  std::unique_ptr<ArchiveStory> story;
};

// What the last archive opened passed over, whether it opened or not.
std::vector<std::string> &PassedOver() {
  static std::vector<std::string> lines;
  return lines;
}

OpenArchive &Current() {
  static OpenArchive current;
  return current;
}

// The change time stands beside the modification time because a program can set the latter back,
// but not the former.
FileStamp StampOfArchive(const struct stat &info) {
  return {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
          info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

// The archive opened for reading, once its type is known: a FIFO or a device is never
// opened.
int OpenRegular(const std::string &path, struct stat &info, std::string &error) {
  // O_PATH gives a handle to check the type with, without opening the file for I/O; a plain open
  // of a FIFO could block.
  const int file = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (file < 0 || fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = file < 0 ? "cannot be opened" : "is not a folder or a regular file";
    if (file >= 0)
      ::close(file);
    return -1;
  }
  const int descriptor = ReopenForReading(file);
  ::close(file);
  if (descriptor < 0)
    error = "cannot be read";
  return descriptor;
}

// Closes the descriptor whether unpacking works or not, so the caller must not close it again.
// Success is read from root, which OpenStory passes in empty.
bool Unpacked(int descriptor, const struct stat &info, const std::string &path,
              const ArchiveMembers &members, const std::string &folder, std::string &root,
              std::string &error) {
  const std::optional<std::string> cache =
      CacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
  UnpackedStory unpacked;
  if (!cache)
    error = "cannot be unpacked: no cache folder (HOME is not set)";
  else if (UnpackIntoCache(*cache, descriptor, info, path, members, folder, unpacked, error)) {
    PassedOver().insert(PassedOver().end(), unpacked.passedOver.begin(), unpacked.passedOver.end());
    root = unpacked.folder;
  }
  ::close(descriptor);
  return !root.empty();
}

} // namespace

bool OpenStoryArchive(const std::string &path, std::string &root, std::string &error) {
  ForgetStoryArchive();
  struct stat info;
  const int descriptor = OpenRegular(path, info, error);
  if (descriptor < 0)
    return false;
  ArchiveMembers members;
  std::string folder;
  const bool read = ReadArchiveMembers(descriptor, info.st_size, members, error);
  // Taken before the checks, so that the skipped members can be named even when the archive then
  // fails to open.
  PassedOver() = members.passedOver;
  if (!read || !FindStoryFolder(members, folder, error)) {
    ::close(descriptor);
    return false;
  }
  if (!members.reachedDirectly) {
    if (!Unpacked(descriptor, info, path, members, folder, root, error))
      return false;
    Current() = {path, root, nullptr};
    return true;
  }
  // For /g/s.zip with the story in its folder game, the root is /g/s.zip/game, a path that exists
  // only for the files service.
  root = folder.empty() ? path : path + "/" + folder;
  Current() = {
      path, root,
      std::make_unique<ArchiveStory>(descriptor, StampOfArchive(info), std::move(members), folder)};
  return true;
}

void ForgetStoryArchive() {
  Current() = {};
  PassedOver().clear();
}

const std::vector<std::string> &PassedOverMembers() {
  return PassedOver();
}

const std::string &StoryArchivePath() {
  return Current().path;
}

const std::string &StoryArchiveRoot() {
  return Current().root;
}

const ArchiveStory *ArchiveHolding(const std::string &path, std::string &relative) {
  const OpenArchive &open = Current();
  if (!open.story || path.compare(0, open.root.size(), open.root) != 0)
    return nullptr;
  // Sharing the prefix is not enough. With the root /g/s.zip, the root itself gives a dot and
  // /g/s.zip/a.txt gives a.txt, but /g/s.zip2 has neither its end nor a slash at that place and is
  // refused.
  if (path.size() == open.root.size())
    relative.assign(1, '.'); // not a literal: GCC 12's -Wrestrict misfires on it in Release
  else if (path[open.root.size()] == '/')
    relative = path.substr(open.root.size() + 1);
  else
    return nullptr;
  return open.story.get();
}

std::string ArchiveStoryName(const std::string &path) {
  static const char *const suffixes[] = {".tar.gz", ".tar.xz", ".tar.bz2", ".tgz", ".zip",
                                         ".lzh",    ".lha",    ".7z",      ".tar", ".rar"};
  const std::string name = path.substr(path.find_last_of('/') + 1);
  for (const char *suffix : suffixes) {
    const std::string folded = FoldedName(name);
    const size_t length = std::strlen(suffix);
    // The name must be longer than the suffix: Story.TAR.GZ becomes Story, while a file called
    // just .zip keeps its name.
    if (folded.size() > length && folded.compare(folded.size() - length, length, suffix) == 0)
      return name.substr(0, name.size() - length);
  }
  return name;
}
