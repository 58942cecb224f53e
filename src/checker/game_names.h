// A file name as a story writes it (Shift-JIS, backslashes, relative to the story's
// directory), looked up the way the game's file layer maps it.
#pragma once

#include <string>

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
  // When found only by ignoring case: the spelling on disk, as the story would write it.
  std::string caseOnlyMatch;
};

// Needs SetGameDirectory.
NameLookup LookUpGameName(const std::string &name);
