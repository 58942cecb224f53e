// A file name as a story writes it (Shift-JIS, backslashes, relative to the story's
// directory), looked up the way the game's file layer maps it.
#pragma once

#include <string>
#include <vector>

enum class NameStatus {
  Found,
  Missing,
  NotShiftJis,
  Whitespace, // a full-width space: the only whitespace a token can hold
  Absolute,
  Climbing, // a ".." component, out of the story's directory
};

struct NameLookup {
  NameStatus status;
  std::string hostPath; // when found
  // When found other than as written: what to tell the author of the spelling on disk
  // (another case; or a name an unpacker left as raw bytes or mojibake, with the `mv` that
  // mends it). Empty when found as written.
  std::string spellingNote;
  // Other entries of the folder that stand for the same name, relative to the story.
  std::vector<std::string> otherSpellings;
};

// Needs SetGameDirectory.
NameLookup LookUpGameName(const std::string &name);
// The warnings a found name gives: its spelling on disk, and the others passed over.
std::vector<std::string> SpellingWarnings(const NameLookup &lookup);
