#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"
#include "reader/reader.h"
#include "support/game_fixture.h"

namespace {

// The desktop sleeps after a frame that changed neither the game nor its picture, while
// the reader has nothing due: the frames it sleeps through must change nothing either.
// Played through wipes, a character's reveal and a choice: the real game on the
// headless host.
class StillFramesTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/a.bmp", 800, 600, 0xF800);
    WritePicture("bmp/b.bmp", 200, 300, 0x001F, true);
    WriteScenario(1, Record("一", "bmp\\a.bmp") + Record("二", "S", "bmp\\b.bmp") +
                         Record("はい＊いいえ＾", "S", "S", "S", {0, 0, 0}, 2) +
                         Record("四", "bmp\\white1.bmp") + Record("五", "S", "E") +
                         Record("六", "bmp\\a.bmp"));
    StartUp();
  }

  // One frame as the desktop runs it; true when the desktop would sleep after it.
  bool Frame() {
    const int presents = host.presents;
    const int unchanged = host.unchangedPresents;
    RunFrames(1);
    if (host.presents > presents)
      pictureStill_ = host.unchangedPresents > unchanged;
    const bool gameStill = watch_.Look();
    reader_.FrameEnded(TakeGameView(), host.clock);
    return pictureStill_ && gameStill && reader_.QuietFor(host.clock) > 0;
  }

  // Frames until the desktop would sleep, then half a second of the frames it would
  // sleep through, each of which must leave it asleep.
  void UntilQuiet() {
    for (int frames = 0; !Frame(); ++frames)
      ASSERT_LT(frames, 2000) << "never still";
    ++quietSpells_;
    for (int frame = 0; frame < 30; ++frame)
      ASSERT_TRUE(Frame()) << "a frame slept through changed something, stage " << int{game.stage};
  }

  void ClickAt(int x, int y) {
    UntilQuiet();
    MovePointer(x, y);
    Frame();
    Click(x, y);
  }

  GameStateWatch watch_;
  Reader reader_;
  bool pictureStill_ = false;
  int quietSpells_ = 0;
};

TEST_F(StillFramesTest, TheFramesADesktopSleepsThroughChangeNothing) {
  ClickAt(400, 378); // a new game from the title
  ClickAt(300, 200);
  ClickAt(300, 200);
  ClickAt(300, 445); // the first answer
  ClickAt(300, 200);
  ClickAt(300, 200);
  UntilQuiet();
  EXPECT_EQ(game.recordIndex, 6);
  EXPECT_EQ(quietSpells_, 7);
}

} // namespace
