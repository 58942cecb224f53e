#include <gtest/gtest.h>

#include "core/game_state.h"
#include "input/keyboard.h"
#include "platform/dinput.h"
#include "platform/faults.h"
#include "platform/win32.h"
#include "support/small_stories.h"

namespace {

class KeyboardTest : public ThirtyPagesTest {
protected:
  void SetUp() override {
    ThirtyPagesTest::SetUp();
    OpenStory();
  }
  void Press(BYTE key) {
    host.keys[key] = 0x80;
    RunFrames(1);
    host.keys[key] = 0;
  }
};

TEST_F(KeyboardTest, EnterAdvancesOnePagePerFrameWhileHeld) {
  host.keys[DIK_RETURN] = 0x80;
  RunFrames(3);
  EXPECT_EQ(game.recordIndex, 4);
  EXPECT_TRUE(host.boxes.empty());
}

// The area is x 720 to 750 and y 425 to 445, the button that a mouse click uses to hide the
// window. Row 446 is outside it, and a picture-only page asks nothing even inside. Whichever way
// it goes, the record moves on by one and pictureOnly is cleared.
TEST_F(KeyboardTest, EnterOverTheHideButtonAsksToLeaveAndStillAdvances) {
  struct Case {
    int x, y, pictureOnly;
    bool asks;
  } cases[] = {{720, 425, 0, true},
               {750, 445, 0, true},
               {719, 430, 0, false},
               {735, 446, 0, false},
               {735, 430, 1, false}};
  for (const auto &c : cases) {
    game.mouseX = c.x;
    game.mouseY = c.y;
    game.pictureOnly = c.pictureOnly;
    host.answers.push_back(IDCANCEL);
    int before = game.recordIndex;
    Press(DIK_RETURN);
    EXPECT_EQ(host.boxes.size(), c.asks ? 1u : 0u) << c.x << "," << c.y;
    if (c.asks) {
      EXPECT_EQ(host.boxes[0].type, MB_OKCANCEL);
    }
    EXPECT_EQ(game.recordIndex - before, 1);
    EXPECT_EQ(game.pictureOnly, 0);
    // An answer is queued for every case, also where no question comes, so the unused one has to
    // go before the next case.
    host.boxes.clear();
    host.answers.clear();
  }
}

// The pointer at (10, 10) is on no answer, so the choice stays open on record 1. Enter still ends
// the picture-only state.
TEST_F(KeyboardTest, EnterOnAChoiceTakesOnlyTheAnswerUnderThePointer) {
  game.choiceMode = 1;
  game.selectedChoice = 0;
  game.mouseX = 10;
  game.mouseY = 10;
  game.pictureOnly = 1;
  Press(DIK_RETURN);
  EXPECT_EQ(game.recordIndex, 1);
  EXPECT_EQ(game.choiceMode, 1);
  EXPECT_EQ(game.pictureOnly, 0);
}

TEST_F(KeyboardTest, EscapeLeavesAtOnceAndTabAsks) {
  host.answers.push_back(IDCANCEL);
  Press(DIK_TAB);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"終了|終了しますか？"});
  EXPECT_FALSE(quit);
  Press(DIK_ESCAPE);
  // One more frame lets the quit request be seen by the message handling.
  RunFrames(1);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(host.boxes.empty());
}

// The keypad's Enter has a key code of its own. The other two parts hold Enter and Escape during
// stage 2 and then at the title with inGame at 0; neither key has an effect.
TEST_F(KeyboardTest, KeypadEnterTitleScreenAndTransitionsReadNoKeys) {
  Press(DIK_NUMPADENTER);
  EXPECT_EQ(game.recordIndex, 1);
  game.stage = 2;
  Press(DIK_RETURN);
  Press(DIK_ESCAPE);
  game.stage = 0;
  game.inGame = 0;
  Press(DIK_RETURN);
  Press(DIK_ESCAPE);
  EXPECT_EQ(game.recordIndex, 1);
  EXPECT_FALSE(quit);
}

// Record 1 becomes 2 on the good frame, then 3 and 4 on the two failing ones, with one message for
// each failure.
TEST_F(KeyboardTest, AFailedReadReportsOnEveryFrameAndKeepsTheLastLevels) {
  host.keys[DIK_RETURN] = 0x80;
  RunFrames(1);
  SetFault("GetDeviceState", true);
  RunFrames(2);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>(2, "ウィンドウ|DINPUTキーボードバッテン")));
  EXPECT_EQ(game.recordIndex, 4) << "Enter still held by the last good read";
}

// The key stays down in the host throughout. The record stops at 2 while the window is inactive,
// and the first active frame reads the key again and moves to 3.
TEST_F(KeyboardTest, WhileInactiveTheKeysAreReleasedWithoutAMessage) {
  host.keys[DIK_RETURN] = 0x80;
  RunFrames(1);
  host.focus = false;
  Post(WM_ACTIVATE, WA_INACTIVE);
  RunFrames(2);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(game.keyEnter, 0);
  EXPECT_EQ(game.recordIndex, 2) << "Enter held when the focus went acts no more";
  host.focus = true;
  Post(WM_ACTIVATE, WA_ACTIVE);
  RunFrames(1);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(game.recordIndex, 3);
}

// The device is acquired again and read within the same frame, so the held Enter is not lost.
TEST_F(KeyboardTest, ADeviceLeftUnacquiredWhileActiveIsTakenBack) {
  keyboardDevice->Unacquire();
  host.keys[DIK_RETURN] = 0x80;
  RunFrames(1);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(game.recordIndex, 2);
}

// Being inactive silences only the loss of the device; a read that fails through the fault still
// gives its message.
TEST_F(KeyboardTest, AReadFailingForAnotherReasonReportsEvenWhileInactive) {
  host.focus = false;
  Post(WM_ACTIVATE, WA_INACTIVE);
  SetFault("GetDeviceState", true);
  RunFrames(1);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"ウィンドウ|DINPUTキーボードバッテン"});
}

} // namespace
