#include <gtest/gtest.h>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "input/pointer_areas.h"
#include "platform/dinput.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"
#include "reader/overlay_painter.h"
#include "reader/reader.h"
#include "support/sjis.h"
#include "support/small_stories.h"

namespace {

// The reader at a choice and a hidden window in the real game: its Enter level read by
// the game's keyboard, its actions posted as the desktop posts them.
class ReaderChoiceTest : public ChoiceStoryTest {
protected:
  void SetUp() override {
    ChoiceStoryTest::SetUp();
    PointerAt(300, 300);
    Frames(1);
  }
  // The system's pointer, which the game hears of.
  void PointerAt(int x, int y) {
    pointerX = x;
    pointerY = y;
    MovePointer(x, y);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host.keys[DIK_RETURN] = reader.EnterDown(now) ? 0x80 : 0;
      RunFrames(1);
      if (const std::optional<ReaderAction> action = reader.FrameEnded(TakeGameView(), now))
        Act(*action);
      now += 16;
    }
  }
  void Press(ReaderInput input, int key = 0) { Act(reader.Handle(input, key, now)); }
  void Act(const ReaderAction &action) {
    switch (action.answer) {
    case ReaderAnswer::PointGame:
      MovePointer(action.x, action.y);
      break;
    case ReaderAnswer::ClickAt:
      Click(action.x, action.y);
      MovePointer(pointerX, pointerY);
      break;
    case ReaderAnswer::Click:
      Post(WM_LBUTTONDOWN);
      break;
    default:
      break;
    }
  }
  std::string Text() const { return Utf8(TakeGameView().text); }
  void ToTheChoice() {
    for (int page = 0; page < 2; ++page) {
      Press(ReaderInput::Enter, 1);
      Press(ReaderInput::KeyUp, 1);
      Frames(2);
    }
  }

  Reader reader;
  uint32_t now = 1000;
  int pointerX = 0;
  int pointerY = 0;
};

// Held for five seconds with the pointer resting on an answer's line: the pages turn up
// to the choice and it stays unanswered; a fresh press then takes the answer under it.
TEST_F(ReaderChoiceTest, AHeldEnterStopsAtTheChoiceUnansweredWhereverThePointerRests) {
  PointerAt(300, 440);
  Press(ReaderInput::Enter, 1);
  Frames(300);
  EXPECT_EQ(game.choiceMode, 1);
  EXPECT_EQ(Text(), "はい＊いいえ＾");
  EXPECT_EQ(game.selectedChoice, 1) << "the game's own highlight, under the pointer";
  Press(ReaderInput::KeyUp, 1);
  Press(ReaderInput::Enter, 1);
  Press(ReaderInput::KeyUp, 1);
  Frames(5);
  EXPECT_EQ(Text(), "五") << "はい, under the pointer, skips a page";
}

// ↓ ↓ picks いいえ, the pointer left where it is; Enter takes it and the game hears of the
// pointer where it was again.
TEST_F(ReaderChoiceTest, EnterTakesTheAnswerTheArrowsPicked) {
  ToTheChoice();
  ASSERT_EQ(game.choiceMode, 1);
  Press(ReaderInput::Down, 2);
  Press(ReaderInput::Down, 2);
  Frames(2);
  EXPECT_EQ(reader.PickedAnswer(), 2);
  EXPECT_EQ(game.choiceMode, 1) << "picking answers nothing";
  EXPECT_EQ(game.mouseY, 300);
  Press(ReaderInput::Enter, 1);
  Press(ReaderInput::KeyUp, 1);
  Frames(5);
  EXPECT_EQ(Text(), "四");
  EXPECT_EQ(game.mouseX, 300);
  EXPECT_EQ(game.mouseY, 300);
  EXPECT_EQ(reader.PickedAnswer(), 0);
}

// The picked answer's frame is drawn over the presented picture, the game's untouched.
TEST_F(ReaderChoiceTest, ThePickedAnswerIsFramedOverThePicture) {
  ToTheChoice();
  OverlayPainter painter({});
  const PixelView picture = primarySurface->View();
  EXPECT_EQ(painter.Paint(picture, reader).pixels, nullptr) << "nothing picked, nothing drawn";
  Press(ReaderInput::Up, 2);
  ASSERT_EQ(reader.PickedAnswer(), 2);
  const int top = 455; // the second of two answers' rows
  const uint16_t before = FrontPixel(300, top + 1);
  const PixelView over = painter.Paint(picture, reader);
  ASSERT_NE(over.pixels, nullptr);
  auto at = [&](int x, int y) { return over.pixels[y * over.pitch + x]; };
  EXPECT_EQ(at(300, top), 0xFFFF);
  EXPECT_EQ(at(300, top + 1), 0xFFFF);
  EXPECT_EQ(at(300, top - 1), 0x0000) << "a dark edge";
  EXPECT_EQ(at(kAnswerLeft, top + 10), 0xFFFF);
  EXPECT_EQ(at(300, 300), FrontPixel(300, 300)) << "elsewhere the picture";
  EXPECT_EQ(FrontPixel(300, top + 1), before) << "the game's picture as it was";
}

// H hides the window as its button does; Enter shows it and turns nothing.
TEST_F(ReaderChoiceTest, HHidesTheWindowAndEnterShowsTheSamePage) {
  Press(ReaderInput::HideKey);
  Frames(2);
  EXPECT_EQ(game.windowHidden, 1);
  EXPECT_EQ(game.mouseY, 300) << "the pointer told back";
  EXPECT_TRUE(TakeBoxes().empty()) << "no save question";
  for (ReaderInput key : {ReaderInput::Enter, ReaderInput::Space}) {
    Press(key, 1);
    Frames(60);
    EXPECT_EQ(game.windowHidden, 0);
    EXPECT_EQ(Text(), "一") << "held on, the key turns nothing";
    Press(ReaderInput::KeyUp, 1);
    Press(ReaderInput::HideKey);
    Frames(2);
  }
  Press(ReaderInput::HideKey);
  Frames(2);
  EXPECT_EQ(game.windowHidden, 0) << "H shows it too";
  EXPECT_EQ(Text(), "一");
}

} // namespace
