/*
 * Follows skip mode frame by frame through recordIndex, which is 1 once SetUp has opened the
 * story. The scenario puts a background change at the fourth record and a choice at the seventh,
 * the two places where skipping has to wait or stop.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "support/game_fixture.h"

namespace {

class SkipModeTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/room.bmp", 800, 600, 0x7800);
    WriteScenario(1, Record("一", "S") + Record("二", "S") + Record("三", "S") +
                         Record("四", "bmp\\room.bmp") + Record("五", "S") + Record("六", "S") +
                         Record("答え１＊答え２＾", "S", "S", "S", {0, 1, 0}, 2) +
                         Record("八", "S") + Record("九", "S"));
    StartUp();
    OpenStory();
  }
};

// The click reaches record 2 and the next two frames 3 and 4. Record 4 starts a wipe, and even the
// frame that ends it reads nothing. Three more frames reach the choice at 7, which turns skipping
// off.
TEST_F(SkipModeTest, ReadsOneRecordPerPlayFramePausesInTransitionsAndStopsAtAChoice) {
  Click(735, 505);
  HandleMessages();
  EXPECT_EQ(game.skipMode, 1);
  EXPECT_EQ(game.recordIndex, 2) << "the click that turns it on also turns a page";
  RunFrames(1);
  EXPECT_EQ(game.recordIndex, 3);
  RunFrames(1);
  EXPECT_EQ(game.recordIndex, 4);
  EXPECT_EQ(game.stage, 1);
  while (game.stage != 0) {
    RunFrames(1);
    EXPECT_EQ(game.recordIndex, 4) << "no reads while the wipe runs";
  }
  RunFrames(3);
  EXPECT_EQ(game.recordIndex, 7);
  EXPECT_EQ(game.skipMode, 0);
  EXPECT_EQ(game.choiceMode, 1);
  RunFrames(5);
  EXPECT_EQ(game.recordIndex, 7);
}

// The click turns one page as well as ending the mode, so the count goes to 2 and stays there.
TEST_F(SkipModeTest, AnyClickEndsIt) {
  game.skipMode = 1;
  Click(300, 300);
  HandleMessages();
  EXPECT_EQ(game.skipMode, 0);
  EXPECT_EQ(game.recordIndex, 2);
  RunFrames(3);
  EXPECT_EQ(game.recordIndex, 2);
}

} // namespace
