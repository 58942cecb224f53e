// A story read straight from its archive (a zip, an lzh, a plain tar): what the files
// service asks of a story's folder, answered from the members, each read when asked for,
// never the whole archive at once.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/win32/archive_members.h"
#include "platform/win32/file_stamp.h"
#include "platform/win32/folder_index.h"

class ArchiveStory {
public:
  // `descriptor` (owned) holds the archive, `folder` the story inside its `members`.
  ArchiveStory(int descriptor, const FileStamp &archive, ArchiveMembers members,
               const std::string &folder);
  ~ArchiveStory();
  ArchiveStory(const ArchiveStory &) = delete;
  ArchiveStory &operator=(const ArchiveStory &) = delete;

  // `relative` is a path beneath the story's folder as the archive spells it,
  // slash-separated, "." for the folder itself.
  bool Holds(const std::string &relative) const;
  bool HoldsFile(const std::string &relative) const { return Member(relative) != nullptr; }
  // The index of a folder's entries; null for a path that is no folder.
  const FolderIndex *IndexOf(const std::string &relative) const;
  // A member's bytes, counted as they are inflated, whatever its header claims.
  HostFile Read(const std::string &relative, size_t maxBytes) const;
  // A member's stamp: the archive's own, with the member's place for its inode.
  std::optional<FileStamp> StampOf(const std::string &relative) const;

private:
  const ArchiveMember *Member(const std::string &relative) const;

  int descriptor_;
  FileStamp archive_;
  std::string prefix_; // the story's folder in the archive, with a slash; "" for the top
  ArchiveMembers members_;
  std::map<std::string, std::vector<std::string>> entries_; // by folder, "." the top
  mutable std::map<std::string, std::unique_ptr<FolderIndex>> indexes_;
};
