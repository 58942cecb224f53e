/*
 * Decides where a story's saves can go and prepares that place. CanSaveBeside tests the story's
 * own folder; StoriesFolder and StoryPlaceName give the parts of a path in the user's data folder,
 * the name being tied to the scenario texts by a hash. TakeOverCopiedDemo fills such a place from
 * an earlier copy, provided that the copy hashes to the same name.
 */
#include "platform/win32/writable_place.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kLongestName = 64;

bool Writable(int directory, const char *name) {
  struct stat info;
  // The mode bits are tested as well because faccessat lets root write nearly anywhere: a folder
  // with mode 0555 is refused even then.
  return fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_mode & 0222) != 0 && faccessat(directory, name, W_OK, 0) == 0;
}

// FNV-1a over each file's length and bytes: the same stories give the same hash.
uint64_t HashOf(const std::vector<std::optional<std::string>> &files) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](const std::string &bytes) {
    for (unsigned char c : bytes)
      hash = (hash ^ c) * 1099511628211ull;
  };
  for (const std::optional<std::string> &file : files)
    add(file ? std::to_string(file->size()) + ":" + *file : std::string("-"));
  return hash;
}

// The folder's name as it stands, but for what a file name or a terminal cannot take;
// cut at a character's boundary.
std::string SafeName(const std::string &folder) {
  std::string name = folder.substr(folder.find_last_of('/') + 1);
  for (char &c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = '_';
  if (name.empty() || name[0] == '.')
    name = "story" + name;
  size_t end = std::min(name.size(), kLongestName);
  // If a three-byte character fills bytes 62 to 64, the cut at 64 would split it; stepping back
  // over continuation bytes ends the name at 62.
  while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
    --end;
  return name.substr(0, end);
}

} // namespace

bool CanSaveBeside(int rootDescriptor) {
  struct stat info;
  // An existing save decides alone, and a link or a file of that name is refused. The folder
  // itself is tested only when save is certainly absent.
  if (fstatat(rootDescriptor, "save", &info, AT_SYMLINK_NOFOLLOW) == 0)
    return Writable(rootDescriptor, "save");
  return errno == ENOENT && Writable(rootDescriptor, ".");
}

std::string StoryPlaceName(const std::string &storyFolder,
                           const std::vector<std::optional<std::string>> &scenarioFiles) {
  char id[17];
  // Dropping 16 of the 64 bits leaves 48, which is 12 hexadecimal digits, padded with zeros so
  // that the length stays the same.
  std::snprintf(id, sizeof id, "%012llx",
                static_cast<unsigned long long>(HashOf(scenarioFiles) >> 16));
  return SafeName(storyFolder) + "-" + id;
}

std::optional<std::string> StoriesFolder(const char *xdgDataHome, const char *home) {
  // Only absolute paths count; an empty or relative value falls through to the next choice.
  if (xdgDataHome && xdgDataHome[0] == '/')
    return std::string(xdgDataHome) + "/vnplayer/stories";
  if (home && home[0] == '/')
    return std::string(home) + "/.local/share/vnplayer/stories";
  return std::nullopt;
}

bool MakeFolders(const std::string &path) {
  // Makes each parent in turn: /a/b/c gives /a, /a/b and, once no slash is left, /a/b/c. Folders
  // that exist already are passed.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      return true;
  }
}

namespace {

// The regular files of `from`, copied into `to` (made when missing); links are left.
void CopyFiles(const std::filesystem::path &from, const std::filesystem::path &to) {
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(from, error)) {
    if (!entry.is_regular_file(error) || entry.is_symlink(error))
      continue;
    MakeFolders(to.string());
    // A file already in place wins over the copy, and one that fails to copy does not stop the
    // rest.
    std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                               std::filesystem::copy_options::skip_existing, error);
  }
}

} // namespace

void TakeOverCopiedDemo(const std::string &stories, const std::string &placeName) {
  const std::filesystem::path copy = std::filesystem::path(stories).parent_path() / "demo";
  const std::filesystem::path place = std::filesystem::path(stories) / placeName;
  std::error_code error;
  // An existing place is never touched, so the copying happens at most once for it.
  if (std::filesystem::exists(place, error) ||
      !std::filesystem::is_regular_file(copy / "save" / "save.txt", error))
    return;
  std::vector<std::optional<std::string>> scenarios;
  for (const char *name : {"scn01.txt", "scn02.txt", "scn03.txt", "scn04.txt"})
    scenarios.push_back(ReadSmallFile((copy / "txt" / name).string(), kMaxScenarioFileBytes).bytes);
  // The copy's folder is called demo, so this holds only for a place name that starts with demo
  // and for the same four texts in the same order.
  if (StoryPlaceName(copy.string(), scenarios) != placeName)
    return;
  CopyFiles(copy / "save", place / "save");
  CopyFiles(copy / "screenshots", place / "screenshots");
}
