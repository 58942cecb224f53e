/*
 * Answers lookups of a folder's entries from an index that is built once and reused while the
 * folder stays unchanged. IndexOfFolder stats the folder, compares the result with the stamp kept
 * beside its index, and lists and indexes the entries again only when the two differ. Find then
 * needs a single hash lookup. The static cache owns the indexes, so callers must not delete them.
 */
#include "platform/win32/folder_index.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr size_t kFoldersKept = 64;

struct Version {
  dev_t device;
  ino_t inode;
  timespec modified;
  bool operator==(const Version &other) const {
    return device == other.device && inode == other.inode &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

struct Kept {
  Version version;
  std::unique_ptr<FolderIndex> index;
};

std::optional<Version> VersionOf(const std::string &directory) {
  struct stat info;
  if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return std::nullopt;
  return Version{info.st_dev, info.st_ino, info.st_mtim};
}

std::optional<std::vector<std::string>> EntriesOf(const std::string &directory) {
  DIR *dir = opendir(directory.c_str());
  if (!dir)
    return std::nullopt;
  std::vector<std::string> names;
  while (dirent *entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back(name);
  }
  closedir(dir);
  return names;
}

} // namespace

FolderIndex::FolderIndex(const std::vector<std::string> &entryNames) {
  for (const std::string &name : entryNames)
    for (const EntryMeaning &meaning : MeaningsOf(name))
      byName_[FoldedName(meaning.utf8)].push_back({name, meaning.spelling});
  for (auto &[folded, entries] : byName_)
    std::sort(entries.begin(), entries.end());
}

const std::vector<FolderIndex::Entry> &FolderIndex::Find(const std::string &utf8) const {
  // Outlives the call, so a miss can return a reference as well.
  static const std::vector<Entry> none;
  const auto found = byName_.find(FoldedName(utf8));
  return found == byName_.end() ? none : found->second;
}

const FolderIndex *IndexOfFolder(const std::string &directory) {
  static std::unordered_map<std::string, Kept> kept;
  // Stamped before the entries are read: a change made in between leaves the older stamp on the
  // index, so a later lookup reads the folder again.
  const std::optional<Version> version = VersionOf(directory);
  if (!version)
    return nullptr;
  const auto found = kept.find(directory);
  if (found != kept.end() && found->second.version == *version)
    return found->second.index.get();
  const std::optional<std::vector<std::string>> entries = EntriesOf(directory);
  if (!entries)
    return nullptr;
  // A new folder on top of 64 kept ones empties the whole cache, and pointers handed out earlier
  // die with it. Reading a kept folder again replaces its own index alone.
  if (found == kept.end() && kept.size() >= kFoldersKept)
    kept.clear();
  Kept &slot = kept[directory];
  slot = {*version, std::make_unique<FolderIndex>(*entries)};
  return slot.index.get();
}
