/*
 * Resolves a slash-separated path under a directory descriptor, with one openat2 call or, failing
 * that, with one openat for each component. OpenBeneath tries the call first; a refusal with
 * ENOSYS or EPERM sends that request and later ones to OpenByComponents. Results travel as a
 * descriptor or as -1 with errno, so errno has to survive the closes made along the way.
 */
#include "platform/win32/beneath.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// After this many EAGAIN answers the open fails with EAGAIN, which OpenBeneath returns to its
// caller rather than falling back.
constexpr int kRetries = 8;

int OpenAt2(int directory, const std::string &relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  // openat2 rejects a non-zero mode without a creating flag, where openat would ignore it.
  how.mode = (flags & O_CREAT) ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  // A rename elsewhere in the folder while the name resolves asks for another try.
  for (int attempt = 0; attempt < kRetries; ++attempt) {
    const long result = syscall(SYS_openat2, directory, relative.c_str(), &how, sizeof how);
    if (result >= 0 || errno != EAGAIN)
      return static_cast<int>(result);
  }
  return -1;
}

// Drops empty parts and ".", so "a//./b" gives "a" and "b". A ".." is kept for OpenComponent to
// refuse.
std::vector<std::string> Components(const std::string &relative) {
  std::vector<std::string> components;
  std::stringstream stream(relative);
  std::string component;
  while (std::getline(stream, component, '/'))
    if (!component.empty() && component != ".")
      components.push_back(component);
  return components;
}

bool IsLink(int directory, const std::string &name) {
  struct stat info;
  return fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

bool IsLink(int descriptor) {
  struct stat info;
  return fstat(descriptor, &info) == 0 && S_ISLNK(info.st_mode);
}

// One component: a folder on the way, or the file itself; never a link.
int OpenComponent(int at, const std::string &name, bool last, int flags, mode_t mode) {
  // Refused wherever it stands, even in "a/../b", since the walk keeps no check on how deep it is.
  if (name == "..") {
    errno = EXDEV;
    return -1;
  }
  const int opened = last ? openat(at, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode)
                          : openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // O_PATH with O_NOFOLLOW opens a link itself; a link where a folder is named fails as
  // not a folder. Either is told as openat2 tells it.
  if (opened < 0 ? errno == ENOTDIR && IsLink(at, name) : IsLink(opened)) {
    if (opened >= 0)
      close(opened);
    errno = ELOOP;
    return -1;
  }
  return opened;
}

} // namespace

int OpenBeneath(int directory, const std::string &relative, int flags, mode_t mode) {
  static bool haveOpenAt2 = true;
  if (haveOpenAt2) {
    const int result = OpenAt2(directory, relative, flags, mode);
    // ENOENT, ELOOP and the like are real answers about the path; only these two are taken to mean
    // that the call itself is unavailable.
    if (result >= 0 || (errno != ENOSYS && errno != EPERM))
      return result;
    haveOpenAt2 = false;
  }
  return OpenByComponents(directory, relative, flags, mode);
}

int OpenByComponents(int directory, const std::string &relative, int flags, mode_t mode) {
  const std::vector<std::string> components = Components(relative);
  // Both "" and "." end up here, and the caller gets a new descriptor of the folder, not its own
  // back.
  if (components.empty())
    return openat(directory, ".", flags | O_CLOEXEC, mode);
  int at = directory;
  for (size_t i = 0; i < components.size(); ++i) {
    const int next = OpenComponent(at, components[i], i + 1 == components.size(), flags, mode);
    // close may overwrite errno, so the error is kept across it. Only descriptors opened by this
    // loop are closed; `directory` stays the caller's.
    const int error = errno;
    if (at != directory)
      close(at);
    errno = error;
    if (next < 0)
      return -1;
    at = next;
  }
  return at;
}

int ReopenForReading(int pathDescriptor) {
  // The link in /proc leads to the file already open, not to its name, so a rename in between
  // cannot switch files.
  const std::string self = "/proc/self/fd/" + std::to_string(pathDescriptor);
  return open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
