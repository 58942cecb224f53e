/*
 * Serves a story's files and folders out of an archive, under paths relative to the story's
 * folder. The constructor turns the members read earlier into a listing of each folder's entries;
 * lookups use that listing and the member map, and only Read goes back to the archive. The object
 * owns the descriptor and closes it at the end.
 */
#include "platform/win32/archive_story.h"

#include <unistd.h>

#include "platform/win32/archive_reader.h"

namespace {

// `path` relative to `prefix` (a folder with its slash, or ""), if it lies beneath it.
std::optional<std::string> Beneath(const std::string &prefix, const std::string &path) {
  // With the prefix "a/", "a/txt/1.txt" gives "txt/1.txt", while "a" itself and "ab/x" give
  // nothing.
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  return path.substr(prefix.size());
}

void AddEntry(std::map<std::string, std::vector<std::string>> &entries,
              const std::string &relative) {
  // "txt/1.txt" puts "1.txt" under "txt", and "txt" goes under ".". Without a slash, npos + 1
  // wraps to 0 and the whole name is taken.
  const size_t slash = relative.rfind('/');
  entries[slash == std::string::npos ? "." : relative.substr(0, slash)].push_back(
      relative.substr(slash + 1));
}

} // namespace

ArchiveStory::ArchiveStory(int descriptor, const FileStamp &archive, ArchiveMembers members,
                           const std::string &folder)
    : descriptor_(descriptor), archive_(archive), prefix_(folder.empty() ? "" : folder + "/"),
      members_(std::move(members)) {
  entries_["."];
  for (const std::string &path : members_.folders)
    if (std::optional<std::string> relative = Beneath(prefix_, path)) {
      // Gives a folder its own key even when nothing lies in it, so Holds and IndexOf still find
      // it.
      entries_[*relative];
      AddEntry(entries_, *relative);
    }
  for (const auto &[path, member] : members_.files)
    if (std::optional<std::string> relative = Beneath(prefix_, path))
      AddEntry(entries_, *relative);
}

ArchiveStory::~ArchiveStory() {
  ::close(descriptor_);
}

// The pointer leads into members_ and is good only as long as that is.
const ArchiveMember *ArchiveStory::Member(const std::string &relative) const {
  const auto found = members_.files.find(prefix_ + relative);
  return found == members_.files.end() ? nullptr : &found->second;
}

bool ArchiveStory::Holds(const std::string &relative) const {
  return entries_.count(relative) || Member(relative);
}

const FolderIndex *ArchiveStory::IndexOf(const std::string &relative) const {
  const auto entries = entries_.find(relative);
  if (entries == entries_.end())
    return nullptr;
  // Built on the first request and kept. Unknown folders have returned already, so they leave no
  // empty slot behind.
  std::unique_ptr<FolderIndex> &index = indexes_[relative];
  if (!index)
    index = std::make_unique<FolderIndex>(entries->second);
  return index.get();
}

HostFile ArchiveStory::Read(const std::string &relative, size_t maxBytes) const {
  const ArchiveMember *member = Member(relative);
  if (!member)
    return {std::nullopt,
            entries_.count(relative) ? FileRefusal::NotRegular : FileRefusal::Missing};
  // Refuses by the claimed size before any reading; a claim of -1 passes, and Data then counts the
  // real bytes.
  if (member->size > static_cast<int64_t>(maxBytes))
    return {std::nullopt, FileRefusal::TooLarge};
  ArchiveReader reader(descriptor_, archive_.size, members_.lzhNames);
  // Each read starts a new reader at the first header, so the member with ordinal 2 takes three
  // calls of Next.
  for (int64_t ordinal = 0; ordinal <= member->ordinal; ++ordinal)
    if (!reader.Next())
      return {std::nullopt, FileRefusal::Missing, EIO};
  bool tooLarge = false;
  HostFile read;
  read.bytes = reader.Data(maxBytes, tooLarge);
  if (!read.bytes)
    read.refusal = tooLarge ? FileRefusal::TooLarge : FileRefusal::Missing;
  // EIO sets a member that is there but unreadable apart from one that does not exist.
  if (!read.bytes && !tooLarge)
    read.error = EIO;
  return read;
}

std::optional<FileStamp> ArchiveStory::StampOf(const std::string &relative) const {
  const ArchiveMember *member = Member(relative);
  if (!member)
    return std::nullopt;
  FileStamp stamp = archive_;
  // The ordinal takes the inode's place, so two members of equal size still get different stamps,
  // while the remaining fields follow the archive.
  stamp.inode = static_cast<uint64_t>(member->ordinal);
  stamp.size = member->size;
  return stamp;
}
