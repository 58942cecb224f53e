// An archive's members as a story source sees them: read once, header by header, each
// member known by its place in the archive; those a stranger's archive could harm with
// passed over, each with one line saying why.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/archive_reader.h"

// More than this many members is no story but an attack on the time spent indexing.
inline constexpr int64_t kMaxArchiveMembers = 100000;

struct ArchiveMember {
  int64_t ordinal; // its header's place in the archive, from 0
  int64_t size;    // what its header claims; -1 when it says nothing
};

struct ArchiveMembers {
  // By their names as the archive holds them, slash-separated, with no "." or empty
  // component; the first of two with one name.
  std::map<std::string, ArchiveMember> files;
  std::set<std::string> folders;          // every folder, those only implied by a file's name too
  std::vector<std::string> passedOver;    // "NAME: why", one line for each
  bool reachedDirectly = false;           // see ArchiveReader::ReachesMembersDirectly
  LzhNames lzhNames = LzhNames::ShiftJis; // how its names read, for an lzh
};

// The members of the archive in `descriptor`; false, with `error` saying why in a few
// words, when it is no archive, is damaged, or holds too many.
bool ReadArchiveMembers(int descriptor, int64_t size, ArchiveMembers &members, std::string &error);

// The member's name made plain: components split at '/', "." and empty ones dropped.
// Empty for a name that could reach outside the folder it is unpacked in, however an
// unpacker reads it: absolute, a drive letter, or a ".." component (also where a
// backslash would separate one).
std::string PlainMemberName(const std::string &name);

// The folder in `members` that holds the story (its `txt` and `bmp` folders, any case),
// "" for the archive's top, at most three folders deep; the shallowest wins. False, with
// `error` naming them, for two at one depth, or with none.
bool FindStoryFolder(const ArchiveMembers &members, std::string &folder, std::string &error);
