// The story's scenario files: read from their UTF-8 sources, checked, and written in
// Shift-JIS (CP932) as the player reads them.
#pragma once

#include <string>
#include <vector>

struct Record {
  int line; // in the source, for messages
  std::string text, background;
  int branch[3];
  int reserved, choiceCount;
  std::string character, reservedName, music;
  int trailing;
};

struct Scenario {
  std::string name; // "scn01.txt"
  std::vector<Record> records;
  std::string cp932; // the whole file, converted
};

// Throws with the file and line of the first fault.
Scenario ReadScenario(const std::string &path);

// UTF-8 to CP932; throws naming the first character CP932 cannot hold.
std::string ToCp932(const std::string &utf8);
