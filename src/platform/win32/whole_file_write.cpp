/*
 * Writes a file so that its name shows either the old content or the complete new one. Replace
 * opens a temporary beside the target, Write fills it, and Commit flushes it and renames it over
 * the target; Create writes straight to a new name instead. Until Commit succeeds, the destructor
 * removes what was written. The functions at the end make and open a subfolder.
 */
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/win32/beneath.h"
#include "platform/win32/temporary_name.h"

std::string TemporaryName(const std::string &target) {
  static std::mt19937 random{std::random_device{}()};
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = target + kTemporaryInfix;
  for (size_t i = 0; i < kTemporarySuffixLength; ++i)
    name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

namespace {

// A new file of its own: never an existing one or a planted link.
int CreateNew(int directory, const std::string &name, unsigned mode) {
  return openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                mode);
}

} // namespace

WholeFileWrite::~WholeFileWrite() {
  if (descriptor_ >= 0)
    ::close(descriptor_);
  // Needs directory_ still open, so the folder is closed after this.
  if (!written_.empty() && !committed_)
    unlinkat(directory_, written_.c_str(), 0);
  if (directory_ >= 0)
    ::close(directory_);
}

// The temporary is locked while it is written, so that another player of the same story
// leaves it alone.
bool WholeFileWrite::Replace(int directory, const std::string &name, unsigned mode) {
  // The object owns the descriptor from here on, even if Replace fails: the destructor closes it.
  directory_ = directory;
  struct stat old;
  const bool replaces =
      fstatat(directory, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = TemporaryName(name);
    descriptor_ = CreateNew(directory, temporary, mode);
    if (descriptor_ >= 0) {
      written_ = temporary;
      target_ = name;
      flock(descriptor_, LOCK_EX);
      // The mode given to openat is cut by the umask, so the old file's permissions are set
      // explicitly: a file with 0600 stays 0600.
      if (replaces)
        fchmod(descriptor_, old.st_mode & 07777);
      return true;
    }
    // Only a name collision is worth another random name; other errors would come back each time.
    if (errno != EEXIST)
      break;
  }
  return Fail();
}

bool WholeFileWrite::Replace(const std::string &target, unsigned mode) {
  return OpenFolderOf(target) &&
         Replace(directory_, std::filesystem::path(target).filename().string(), mode);
}

bool WholeFileWrite::Create(int directory, const std::string &name) {
  directory_ = directory;
  descriptor_ = CreateNew(directory, name, 0666);
  if (descriptor_ < 0)
    return Fail();
  written_ = name;
  return true;
}

bool WholeFileWrite::Write(std::string_view bytes) {
  // One write may take just part of the bytes; the rest goes round again, as does a call
  // interrupted by a signal.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return Fail();
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool WholeFileWrite::Commit(bool (*beforeRename)(int, const std::string &)) {
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file. A file from Create replaces nothing and skips this.
  if (!target_.empty() && fsync(descriptor_) != 0)
    return Fail();
  const int descriptor = descriptor_;
  // Cleared before the close, so that the destructor cannot close the same number a second time if
  // this fails.
  descriptor_ = -1;
  if (::close(descriptor) != 0)
    return Fail();
  const bool replaces = !target_.empty();
  // The hook runs once the new content is complete and can still veto: the target then stays and
  // the destructor removes the temporary.
  if (replaces && beforeRename && !beforeRename(directory_, target_))
    return Fail();
  if (replaces && renameat(directory_, written_.c_str(), directory_, target_.c_str()) != 0)
    return Fail();
  committed_ = true;
  return true;
}

bool WholeFileWrite::OpenFolderOf(const std::string &path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  directory_ = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return directory_ >= 0 || Fail();
}

bool WholeFileWrite::Fail() {
  // Call it straight after the failing call, before anything else can change errno.
  error_ = errno;
  return false;
}

int OwnSubfolder(const std::string &folder, const std::string &name) {
  const int parent = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0)
    return -1;
  const int own = OwnSubfolder(parent, name);
  ::close(parent);
  return own;
}

int OwnSubfolder(int folder, const std::string &name) {
  // The result is ignored because the folder may well exist already; if it could not be made, the
  // open below fails.
  mkdirat(folder, name.c_str(), 0777);
  return OpenBeneath(folder, name, O_PATH | O_DIRECTORY);
}
