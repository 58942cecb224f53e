// Scenario records from a file's tokens: eleven fields each, in file order, read as the
// game reads them, with the problems of the format reported on the way.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "story/diagnostics.h"
#include "story/story_tokens.h"

constexpr int kRecordFieldCount = 11;
constexpr size_t kTextFieldBytes = 64999;
constexpr size_t kNameFieldBytes = 39;

struct StoryRecord {
  int number;                              // from 1, as the game counts the records of a file
  int line;                                // of the first field
  int fieldCount = kRecordFieldCount;      // fewer when the file ends inside the record
  std::bitset<kRecordFieldCount> overlong; // fields cut to their size, by their place from 0
  std::string text;
  std::string background;
  int32_t branchSkip[3] = {};
  int32_t reservedNumber = 0;
  int32_t choiceCount = 0;
  std::string character;
  std::string reservedName;
  std::string music;
  int32_t trailingNumber = 0;
};

struct ScenarioRecords {
  std::vector<StoryRecord> records;
  // False when a number field does not read as one: from there the game reads the
  // file out of step, and the records after it cannot be known.
  bool inStep = true;
};

// `fileName` is the game's name of the file in UTF-8, for the reports.
ScenarioRecords ReadRecords(const std::vector<Token> &tokens, const std::string &fileName,
                            Diagnostics &diagnostics);
// The same, one record at a time: `take` sees each record as it is read, and nothing is
// kept. Returns whether the file stays in step.
bool ReadRecordsInTurn(TokenReader &tokens, const std::string &fileName, Diagnostics &diagnostics,
                       const std::function<void(const StoryRecord &)> &take);

// Fields by their place in the record, from 0; for the reports.
const char *FieldName(int field);

// A name field's keywords "S" (keep) and "E" (empty), compared byte for byte.
bool IsNameKeyword(const std::string &name);
