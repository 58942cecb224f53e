/*
 * Looks the fixed scenario names up through the file layer, stopping at the first one found, and
 * words the message for none.
 */
#include "checker/story_directory.h"
#include "platform/files.h"

#include "checker/game_names.h"
#include "platform/encoding.h"

bool HoldsAScenarioFile() {
  for (const char *name : kScenarioFileNames)
    if (LookUpGameName(Utf8ToCp932(name).value_or("")).status == NameStatus::Found)
      return true;
  return false;
}

std::string NotAStoryMessage(const std::string &directory) {
  return directory + " is not a story: it has none of txt/scn01.txt to txt/scn04.txt";
}
