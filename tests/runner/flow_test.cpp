/*
 * Follows a new game from the title to its second page and pins the state line that the other
 * tests read their values from. StartGame builds the opening part of a script, and each test adds
 * lines that print the state after it. The remaining tests cover text that needs escaping and the
 * limit that ends a settle which can't finish.
 */
#include "runner/runner_fixture.h"

namespace {

// From the title into the first page: the title's wipe, then the first record's.
std::string StartGame() {
  // The frame between the two settles is needed: settle runs nothing when no transition is under
  // way, so without it the second could return before the first record's wipe has begun.
  return "move " + std::to_string(kStartItemX) + " " + std::to_string(kStartItemY) +
         "\nframes 1\nclick\nsettle\nframes 1\nsettle\n";
}

TEST_F(RunnerTest, NewGameShowsTheFirstPage) {
  RunResult result = Run(StartGame() + "state\npress enter\nsettle\nstate\n");
  EXPECT_EQ(result.status, 0) << result.errors;
  auto states = result.Events("state");
  // Guards the indexing below if the script stops early.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].Num("inGame"), 1);
  EXPECT_EQ(states[0].Num("stage"), 0);
  EXPECT_EQ(states[0].Str("text"), "はじめのページ");
  EXPECT_EQ(states[0].Str("backgroundName"), "bmp\\bg1.bmp");
  // The index counts the records already read, so it is 1 while the first page shows and 2 on the
  // second.
  EXPECT_EQ(states[0].Num("recordIndex"), 1);
  EXPECT_EQ(states[1].Str("text"), "二ページ目");
  EXPECT_EQ(states[1].Num("recordIndex"), 2);
}

TEST_F(RunnerTest, StateLineHasEveryFieldInOrder) {
  RunResult result = Run("state\n");
  // Compared as a whole with the keys in the order they were printed, so a field that is added,
  // dropped or moved must be changed here too.
  std::vector<std::string> expected = {"event",
                                       "frame",
                                       "inGame",
                                       "stage",
                                       "titleSelection",
                                       "scenarioIndex",
                                       "scenarioOpen",
                                       "recordIndex",
                                       "fastForwarding",
                                       "choiceMode",
                                       "selectedChoice",
                                       "choiceCount",
                                       "branchSkip",
                                       "reservedNumber",
                                       "trailingNumber",
                                       "skipMode",
                                       "pictureOnly",
                                       "pictureOnlySeen",
                                       "windowHidden",
                                       "swallowNextClick",
                                       "returnToTitlePending",
                                       "musicChangePending",
                                       "extraItemEnabled",
                                       "stepArmed",
                                       "stepDeadline",
                                       "transitionProgress",
                                       "flashStep",
                                       "flashInterval",
                                       "lastBitmapWidth",
                                       "lastBitmapHeight",
                                       "keyEnter",
                                       "keyTab",
                                       "keyEscape",
                                       "mouseX",
                                       "mouseY",
                                       "clock",
                                       "text",
                                       "backgroundName",
                                       "characterName",
                                       "reservedName",
                                       "musicName",
                                       "currentMusicName",
                                       "savedBackgroundName",
                                       "savedCharacterName",
                                       "savedReservedName"};
  JsonObject state = result.Only("state");
  EXPECT_EQ(state.keys(), expected);
  // Raw gives the value as it was printed, which suits an array; Str is for strings.
  EXPECT_EQ(state.Raw("branchSkip"), "[0,0,0]");
  EXPECT_EQ(state.Str("musicName"), "midi\\title.mid");
}

TEST_F(RunnerTest, PageTextIsEscapedAndInvalidBytesReplaced) {
  // The quote and the backslash must be escaped in the output for the line to parse back into the
  // same text. The byte FF can't occur in valid text.
  story.Write("txt/scn01.txt", "a\"b\\c\xFF S 0 0 0 0 0 E E S 0\n");
  RunResult result = Run(StartGame() + "state\n");
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, here standing for the one bad
  // byte.
  EXPECT_EQ(result.Only("state").Str("text"), "a\"b\\c\xEF\xBF\xBD");
}

TEST_F(RunnerTest, SettleGivesUpWhenTheClockStandsStill) {
  // With a tick of 0 the clock never reaches the deadline of the wipe's next step, so the
  // transition can't end.
  RunResult result = Run("tick 0\nmove " + std::to_string(kStartItemX) + " " +
                         std::to_string(kStartItemY) + "\nframes 1\nclick\nsettle\nstate\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.lines.back().Str("event"), "abort");
  // One frame from the script's own line, then the 100000 after which settle gives up.
  EXPECT_EQ(result.lines.back().Num("frame"), 1 + 100000);
  // The state line after settle must not run once the script is aborted.
  EXPECT_TRUE(result.Events("state").empty());
}

} // namespace
