/*
 * Brings the game up on the fixed pictures, logs the files it opens and shows the current record
 * as one line.
 */
#include "support/story_fixture.h"

#include "core/game_state.h"
#include "support/sjis.h"

StoryTest::StoryTest() {
  WriteFixedPictures();
  StartUp();
  game.musicChangePending = 0;
  // Set after StartUp, so files opened while the game comes up are not in the log.
  host.onOpen = [this](const std::string &name, bool) { opens.push_back(name); };
}

void StoryTest::WriteRawScenario(int number, const std::string &bytes) {
  dir.Write("txt/scn0" + std::to_string(number) + ".txt", bytes);
}

std::string StoryTest::RecordFields() {
  auto number = [](int32_t value) { return std::to_string(value); };
  // The three branch numbers share one part, as in "A|B|0 0 0|0|0|S|E|S|0".
  return Utf8(game.text) + "|" + Utf8(game.backgroundName) + "|" + number(game.branchSkip[0]) +
         " " + number(game.branchSkip[1]) + " " + number(game.branchSkip[2]) + "|" +
         number(game.reservedNumber) + "|" + number(game.choiceCount) + "|" +
         Utf8(game.characterName) + "|" + Utf8(game.reservedName) + "|" + Utf8(game.musicName) +
         "|" + number(game.trailingNumber);
}

std::vector<std::string> StoryTest::TakeOpens() {
  std::vector<std::string> taken;
  taken.swap(opens);
  return taken;
}
