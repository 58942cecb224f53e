/*
 * Drives the game's transitions frame by frame and checks the pixels on screen, the number of
 * flips and the state that is left. SetUp starts the game and lets both buffers show the title's
 * page, so a different colour comes from the stage under test. A test then picks its transition
 * through game.stage and either runs single frames to look at one step or calls RunStage to reach
 * the end.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "display/transitions.h"
#include "scenario/scenario_reader.h"
#include "support/game_fixture.h"

namespace {

constexpr uint16_t kRoomColour = 0x7800;
constexpr uint16_t kGirlColour = 0x03E0;

class TransitionsTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/room.bmp", 800, 600, kRoomColour);
    WritePicture("bmp/girl.bmp", 404, 572, kGirlColour, true);
    StartUp();
    game.inGame = 1;
    game.scenarioOpen = 1;
    game.musicChangePending = 0;
    RunFrames(2); // both buffers show the title's page
  }
  // Runs frames until the stage changes; returns how many flips it showed.
  int RunStage(int limit = 1000) {
    // The flip of the frame that changes the stage counts too, as presents is read after the loop.
    // A stage that does not end stops at the limit instead of hanging the test.
    int stage = game.stage;
    int before = host.presents;
    for (int i = 0; i < limit && game.stage == stage; ++i)
      RunFrames(1);
    return host.presents - before;
  }
};

TEST_F(TransitionsTest, WipeOutCoversEachColumnFromItsLeftEdgeInElevenSteps) {
  StoreName(game.backgroundName, "bmp\\room.bmp");
  game.stage = 1;
  RunFrames(2);
  EXPECT_EQ(FrontPixel(0, 0), fixture::kTitleColour) << "the first step draws empty strips";
  RunFrames(2);
  EXPECT_EQ(FrontPixel(0, 0), 0);
  EXPECT_EQ(FrontPixel(19, 300), 0);
  // Strips grow by 20 pixels a step in columns 200 wide, so the second step blackens x = 0 to 19
  // and again 200 to 219.
  EXPECT_EQ(FrontPixel(20, 300), fixture::kTitleColour);
  EXPECT_EQ(FrontPixel(219, 300), 0);
  // Widths 0 and 20 have been shown; 40 to 200 makes nine more.
  EXPECT_EQ(RunStage(), 9);
  EXPECT_EQ(game.stage, 2);
  EXPECT_EQ(game.transitionProgress, 0);
  for (int x : {0, 199, 399, 799})
    EXPECT_EQ(FrontPixel(x, 599), 0);
}

TEST_F(TransitionsTest, WipeInUncoversTheNewBackgroundAndEndsByThePictureOnlyFlag) {
  for (int pictureOnly : {0, 1}) {
    ReplaceSurface(backgroundSurface, LoadBitmapSurface("bmp\\room.bmp"));
    game.stage = 2;
    game.pictureOnly = pictureOnly;
    RunFrames(4);
    EXPECT_EQ(FrontPixel(19, 10), kRoomColour);
    // Nothing in the test blackens the screen first, so the wipe itself must paint what it has not
    // uncovered.
    EXPECT_EQ(FrontPixel(20, 10), 0);
    EXPECT_EQ(RunStage(), 10) << "nine more steps and the end's own flip";
    EXPECT_EQ(game.stage, pictureOnly ? 4 : 0);
    EXPECT_EQ(FrontPixel(199, 10), kRoomColour);
  }
}

TEST_F(TransitionsTest, RevealShowsTheCharacterFromTheTopDown) {
  ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\girl.bmp"));
  ApplyColorKeys();
  game.stage = 3;
  game.transitionProgress = 0;
  RunFrames(2);
  EXPECT_EQ(FrontPixel(300, 100), fixture::kTitleColour) << "p = 0 draws the background only";
  RunFrames(2);
  // The picture's top is at row 28 and p grows by 150, so this step fills rows 28 to 177.
  EXPECT_EQ(FrontPixel(300, 28 + 149), kGirlColour);
  EXPECT_EQ(FrontPixel(300, 28 + 150), fixture::kTitleColour);
  EXPECT_EQ(RunStage(), 3) << "p = 300, 450 and the whole picture";
  EXPECT_EQ(game.stage, 0);
  // 404 columns centred in 800 run from 198 to 601, and 28 + 572 rows end at 599.
  EXPECT_EQ(FrontPixel(198, 599), kGirlColour);
  EXPECT_EQ(FrontPixel(601, 29), kGirlColour);
  EXPECT_EQ(FrontPixel(602, 29), fixture::kTitleColour);
}

TEST_F(TransitionsTest, RevealOfAnOddWidthIsOneColumnNarrowerAndAShortOneEndsAtOnce) {
  WritePicture("bmp/wide.bmp", 405, 100, kGirlColour, true);
  ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\wide.bmp"));
  ApplyColorKeys();
  game.stage = 3;
  EXPECT_EQ(RunStage(), 2) << "one step of background, then the whole picture";
  // Half of 405 rounds down to 202, which gives columns 400 - 202 = 198 to 400 + 202 - 1 = 601.
  EXPECT_EQ(FrontPixel(198, 50), kGirlColour);
  EXPECT_EQ(FrontPixel(601, 50), kGirlColour);
  EXPECT_EQ(FrontPixel(602, 50), fixture::kTitleColour);

  game.lastBitmapHeight = 0;
  game.stage = 3;
  EXPECT_EQ(RunStage(), 1) << "ends on its first call with only a flip";
}

TEST_F(TransitionsTest, ARevealTooTallForTheScreenDrawsNothingOutside) {
  WritePicture("bmp/tall.bmp", 404, 700, kGirlColour, true);
  ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\tall.bmp"));
  ApplyColorKeys();
  game.stage = 3;
  // The next step, 600 rows from row 28, would end at 628, below the 600-row screen.
  RunStage();
  EXPECT_EQ(game.stage, 0);
  EXPECT_EQ(FrontPixel(300, 28 + 449), kGirlColour) << "the step at 450 rows still fits";
}

TEST_F(TransitionsTest, FlashRunsStepsZeroToFiveOnceThenOneToFive) {
  StoreName(game.backgroundName, "bmp\\room.bmp");
  game.stage = 5;
  EXPECT_EQ(RunStage(), 5) << "step 0 draws without a flip";
  // Left at 1 rather than 0, so the next flash does not repeat step 0.
  EXPECT_EQ(game.flashStep, 1);
  EXPECT_EQ(game.flashInterval, 25);
  EXPECT_EQ(FrontPixel(5, 5), kRoomColour);

  // A later flash starts with the first white over the frame shown before last.
  game.stage = 5;
  RunFrames(1);
  // Read before the step flips: the white will be drawn over this older frame, which shows through
  // its keyed pixels.
  uint16_t beforeLast = BackPixel(0, 0);
  RunFrames(2); // 25 ms after the arming frame
  EXPECT_EQ(game.flashStep, 2);
  EXPECT_EQ(FrontPixel(0, 0), beforeLast) << "white1 is keyed on its black top-left";
  EXPECT_EQ(FrontPixel(5, 5), fixture::kWhite1Colour);
  EXPECT_EQ(RunStage(), 4);
  EXPECT_EQ(game.stage, 0);
}

TEST_F(TransitionsTest, FlashTimesItsStepsAndResetsAPendingReturnToTheTitle) {
  game.flashStep = 1;
  game.stage = 5;
  game.returnToTitlePending = 1;
  game.inGame = 0;
  StoreName(game.backgroundName, "bmp\\title.bmp");
  DWORD start = host.clock;
  RunStage();
  // Steps 1 to 3 at 25 ms, then 500 and 100, each after an arming frame of 16 ms.
  EXPECT_GE(host.clock - start, 25u * 3 + 500 + 100);
  // Each of the five steps may cost an arming frame and up to one frame of lateness, 16 + 16 ms.
  EXPECT_LE(host.clock - start, 25u * 3 + 500 + 100 + 5 * 32);
  EXPECT_EQ(game.returnToTitlePending, 0);
  EXPECT_EQ(game.flashInterval, 25);
}

TEST_F(TransitionsTest, TimedHoldAdvancesOnce2000MillisecondsAfterItsArmingFrame) {
  WriteScenario(1, Record("一", "S") + Record("二", "S") + Record("三", "S"));
  game.scenarioOpen = 0;
  EnsureScenarioOpen();
  game.stage = 4;
  RunFrames(1);
  // The deadline is the arming time plus 2000, so this gives back the clock of the arming frame.
  DWORD armed = game.stepDeadline - 2000;
  while (game.stage == 4)
    RunFrames(1);
  // Taking off 16 ms gives the clock as the last frame saw it, which must be the first one at or
  // past the deadline.
  EXPECT_GE(host.clock - 16, armed + 2000);
  EXPECT_LT(host.clock - 16, armed + 2000 + 16);
  EXPECT_EQ(game.recordIndex, 2);
}

TEST_F(TransitionsTest, ClockWrappingDuringAStepMakesItDueAtOnce) {
  host.clock = 0xFFFFFF00u;
  game.stage = 4;
  RunFrames(1);
  // 0xFFFFFF00 + 2000 wraps to 1744, far below the clock, so the next frame already finds the step
  // due.
  EXPECT_LT(game.stepDeadline, 0x800u);
  RunFrames(1);
  EXPECT_NE(game.stage, 4);
}

} // namespace
