/*
 * Remembers which files could not be read and moves them out of the way before a write replaces
 * them. NoteRead adds or drops a note after a read, and SetAsideUnreadFile looks for one before a
 * rename. Both go by device and inode, so a file noted under a full path is found again from a
 * folder descriptor and a name.
 */
#include "platform/win32/unread_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <compare>
#include <ctime>
#include <map>
#include <optional>

#include "platform/console/say_to_user.h"

namespace {

// A file as the file system knows it, whatever its name.
struct Identity {
  // Both numbers are needed, as an inode number is unique only within its device.
  dev_t device;
  ino_t inode;
  auto operator<=>(const Identity &) const = default;
};

struct Unread {
  std::string path;
  FileRefusal refusal;
};

std::map<Identity, Unread> &Noted() {
  static std::map<Identity, Unread> noted;
  return noted;
}

// The regular file `name` in `directory`, the last component not followed.
std::optional<Identity> RegularFile(int directory, const std::string &name) {
  struct stat info;
  if (fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return Identity{info.st_dev, info.st_ino};
}

bool Exists(int directory, const std::string &name) {
  struct stat info;
  // A link counts as taken even if it leads nowhere, since renameat would replace it without a
  // word.
  return fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// `name.bad-YYYYMMDD-HHMMSS`, with a count after it if that is taken already.
std::optional<std::string> FreeAsideName(int directory, const std::string &name) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
  const std::string aside = name + ".bad-" + date;
  if (!Exists(directory, aside))
    return aside;
  // Tries -2 to -99; when those are taken too there is no name, and SetAsideUnreadFile refuses the
  // write.
  for (int count = 2; count < 100; ++count)
    if (const std::string numbered = aside + "-" + std::to_string(count);
        !Exists(directory, numbered))
      return numbered;
  return std::nullopt;
}

const char *Why(FileRefusal refusal) {
  return refusal == FileRefusal::TooLarge ? "is too large to read" : "cannot be read";
}

} // namespace

void NoteRead(const std::string &path, FileRefusal refusal) {
  const std::optional<Identity> file = RegularFile(AT_FDCWD, path);
  if (!file)
    return;
  // Missing, for a path where RegularFile has just found a file, means that the file is there but
  // could not be opened.
  if (refusal == FileRefusal::TooLarge || refusal == FileRefusal::Missing)
    Noted()[*file] = {path, refusal};
  else
    Noted().erase(*file);
}

bool SetAsideUnreadFile(int directory, const std::string &name) {
  const std::optional<Identity> file = RegularFile(directory, name);
  const auto noted = file ? Noted().find(*file) : Noted().end();
  if (noted == Noted().end())
    return true;
  const Unread &unread = noted->second;
  const std::optional<std::string> aside = FreeAsideName(directory, name);
  if (!aside || renameat(directory, name.c_str(), directory, aside->c_str()) != 0) {
    SayToUser(unread.path + " " + Why(unread.refusal) +
              " and cannot be kept aside, so it is not replaced");
    return false;
  }
  SayToUser(unread.path + " " + Why(unread.refusal) + ": kept as " + *aside);
  // The renamed file keeps its inode, so a note left behind would still match it. This comes last
  // because unread refers into the erased entry.
  Noted().erase(noted);
  return true;
}
