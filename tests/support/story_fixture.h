// Game tests of the scenario routines: scenario files written byte for byte, the record
// on screen as one line, and the files the game opened.
#pragma once

#include <string>
#include <vector>

#include "support/game_fixture.h"

class StoryTest : public GameTest {
protected:
  // The fixed pictures, the game brought up, and every opened file logged.
  StoryTest();

  // Scenario file 1 to 4 exactly as given: no conversion, no line ends added.
  void WriteRawScenario(int number, const std::string &bytes);
  // The eleven record fields in file order, separated by "|", texts in UTF-8.
  static std::string RecordFields();
  // The names of the files opened since the last call, in UTF-8.
  std::vector<std::string> TakeOpens();

  std::vector<std::string> opens;
};
