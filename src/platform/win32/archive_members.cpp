/*
 * Sorts an archive's headers into files, folders and members passed over, then finds the folder
 * that holds the story. ReadArchiveMembers runs an ArchiveReader over the headers and Add places
 * each one. Names are kept in the form PlainMemberName gives, so a later pass over the archive can
 * look them up the same way. FindStoryFolder needs only the finished lists, not the archive.
 */
#include "platform/win32/archive_members.h"

#include <archive_entry.h>
#include <sstream>

#include "platform/win32/archive_reader.h"
#include "platform/win32/entry_names.h"

namespace {

constexpr int kMaxStoryDepth = 3;

// Empty parts between separators are kept, but none follows a closing one: "a//b/" gives "a", ""
// and "b".
std::vector<std::string> Split(const std::string &name, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(name);
  std::string part;
  while (std::getline(stream, part, separator))
    parts.push_back(part);
  return parts;
}

// Splitting at both separators catches "a/b\..\c", while "a..b" passes because only a whole
// component counts. An empty name is refused too.
bool Climbs(const std::string &name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\')
    return true;
  if (name.size() >= 2 && name[1] == ':')
    return true;
  for (const std::string &slashed : Split(name, '/'))
    for (const std::string &part : Split(slashed, '\\'))
      if (part == "..")
        return true;
  return false;
}

std::string Parent(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Stops at the first folder already present, because its parents went in with it.
void AddFolders(ArchiveMembers &members, std::string folder) {
  for (; !folder.empty() && members.folders.insert(folder).second; folder = Parent(folder)) {
  }
}

// Why a member is passed over; none for a file or folder to keep.
const char *Refusal(const ArchiveReader::Header &header) {
  if (header.hardLink)
    return "a hard link";
  if (header.type == AE_IFLNK)
    return "a symbolic link";
  if (header.type != AE_IFREG && header.type != AE_IFDIR)
    return "not a regular file";
  if (header.encrypted)
    return "encrypted";
  return nullptr;
}

void Note(ArchiveMembers &members, const std::string &name, const std::string &why) {
  members.passedOver.push_back(name + ": " + why);
}

void Add(ArchiveMembers &members, const ArchiveReader::Header &header, int64_t ordinal) {
  const std::string plain = PlainMemberName(header.name);
  if (plain.empty()) {
    // A name such as "./" is plain-empty without climbing: it is the archive's own top and is
    // dropped without a note.
    if (Climbs(header.name))
      Note(members, header.name, "lies outside the archive's folder");
    return;
  }
  if (const char *why = Refusal(header))
    return Note(members, plain, why);
  if (header.type == AE_IFDIR)
    return AddFolders(members, plain);
  // emplace leaves an existing entry alone, so the first member keeps the name; a folder already
  // listed under it also wins.
  if (members.folders.count(plain) ||
      !members.files.emplace(plain, ArchiveMember{ordinal, header.size}).second)
    return Note(members, plain, "a second member of this name (the first is read)");
  AddFolders(members, Parent(plain));
}

// Only `component` is folded, so `name` must be given in folded form.
bool IsFolderNamed(const std::string &component, const char *name) {
  return FoldedName(component) == name;
}

// The folders directly in `folder` named `txt` and `bmp`, ignoring case.
bool HoldsStory(const ArchiveMembers &members, const std::string &folder) {
  bool text = false, pictures = false;
  const std::string prefix = folder.empty() ? "" : folder + "/";
  // The set is sorted, so the names that begin with `prefix` stand together from lower_bound on.
  for (auto it = members.folders.lower_bound(prefix);
       it != members.folders.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
    const std::string rest = it->substr(prefix.size());
    // Only direct children count: under "a/", "a/txt" is looked at and "a/txt/old" is skipped.
    if (rest.find('/') != std::string::npos)
      continue;
    text = text || IsFolderNamed(rest, "txt");
    pictures = pictures || IsFolderNamed(rest, "bmp");
  }
  return text && pictures;
}

int Depth(const std::string &folder) {
  return folder.empty() ? 0 : static_cast<int>(Split(folder, '/').size());
}

// One reading of the headers. `damagedLzh` when an lzh's names would not read.
bool ReadMembers(int descriptor, int64_t size, ArchiveMembers &members, std::string &error,
                 bool &damagedLzh) {
  ArchiveReader reader(descriptor, size, members.lzhNames);
  int64_t ordinal = 0;
  for (; reader.Next(); ++ordinal) {
    // Reached only once a further header has been read, so exactly kMaxArchiveMembers members are
    // still accepted.
    if (ordinal == kMaxArchiveMembers) {
      error = "holds more than " + std::to_string(kMaxArchiveMembers) + " members";
      return false;
    }
    // The ordinal counts passed-over members too, so a later pass can count headers the same way
    // and arrive at the same member.
    Add(members, reader.Current(), ordinal);
    members.reachedDirectly = reader.ReachesMembersDirectly();
  }
  damagedLzh = !reader.Error().empty() && reader.IsLzh();
  if (!reader.Error().empty())
    error = "cannot be read as an archive (" + reader.Error() + ")";
  else if (ordinal == 0)
    error = "is an empty archive";
  // The result is read from `error`, so the caller must hand it in empty.
  return error.empty();
}

} // namespace

std::string PlainMemberName(const std::string &name) {
  if (Climbs(name))
    return "";
  std::string plain;
  // "./a//b/" becomes "a/b".
  for (const std::string &part : Split(name, '/'))
    if (!part.empty() && part != ".")
      plain += (plain.empty() ? "" : "/") + part;
  return plain;
}

bool ReadArchiveMembers(int descriptor, int64_t size, ArchiveMembers &members, std::string &error) {
  bool damagedLzh = false;
  // Ends here on success, and on failures that reading the names another way would not mend.
  if (ReadMembers(descriptor, size, members, error, damagedLzh) || !damagedLzh)
    return error.empty();
  // An lzh whose names are not Shift-JIS was made on Linux: they are the locale's, UTF-8.
  ArchiveMembers again;
  // The second reading fills a fresh object, so nothing from the broken first one is mixed in. If
  // it fails as well, the caller keeps the first reading's error.
  again.lzhNames = LzhNames::AsTheyAre;
  std::string ignored;
  if (!ReadMembers(descriptor, size, again, ignored, damagedLzh))
    return false;
  members = std::move(again);
  error.clear();
  return true;
}

bool FindStoryFolder(const ArchiveMembers &members, std::string &folder, std::string &error) {
  std::vector<std::string> found;
  if (HoldsStory(members, ""))
    found.push_back("");
  // A depth is searched to its end before the loop stops. Stories in "a" and "b/c" give "a";
  // stories in "a" and "b" are both found and refused.
  for (int depth = 1; depth <= kMaxStoryDepth && found.empty(); ++depth)
    for (const std::string &candidate : members.folders)
      if (Depth(candidate) == depth && HoldsStory(members, candidate))
        found.push_back(candidate);
  if (found.size() == 1) {
    folder = found.front();
    return true;
  }
  error = found.empty() ? "holds no story (a folder with txt and bmp folders)"
                        : "holds two stories, " + found[0] + " and " + found[1];
  return false;
}
