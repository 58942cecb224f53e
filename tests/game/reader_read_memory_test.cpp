#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/dinput.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"
#include "reader/reader.h"
#include "support/game_fixture.h"
#include "support/sjis.h"

namespace {

// Reading on in the real game with pages read before: Ctrl held and the game's own skip
// (早送) go over them and stop on the first page that was not read, the reader acting
// only through the Enter level and the clicks the desktop would post.
class ReaderReadMemoryTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/room.bmp", 800, 600, 0x7800);
    WriteScenario(1, Record("一", "S") + Record("二", "S") + Record("三", "S") +
                         Record("四", "bmp\\room.bmp") + Record("五", "S") + Record("六", "S") +
                         Record("答え１＊答え２＾", "S", "S", "S", {0, 1, 0}, 2) +
                         Record("八", "S"));
    StartUp();
    OpenStory();
    MovePointer(kPointerX, kPointerY);
  }
  // Records 1 to `last` of the first file read before; the first page then on screen.
  void ReadBefore(int last, bool skipUnread) {
    ReadMemory memory;
    memory.AddRun(0, 1, last);
    reader.Reading().Remember(memory, skipUnread);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Settle();
      host.keys[DIK_RETURN] = reader.EnterDown(now) ? 0x80 : 0;
      RunFrames(1);
      now += 16;
    }
    Settle();
  }
  // As the desktop waits for the next frame: the messages handled, and the reader shown
  // the game as they left it, until it asks for nothing more.
  void Settle() {
    for (int round = 0; round < 4; ++round) {
      HandleMessages();
      const std::optional<ReaderAction> action = reader.FrameEnded(TakeGameView(), now);
      if (!action)
        return;
      Act(*action);
    }
  }
  void Act(const ReaderAction &action) {
    switch (action.answer) {
    case ReaderAnswer::Click:
      Post(WM_LBUTTONDOWN);
      break;
    case ReaderAnswer::TwoClicksAt:
      Click(action.x, action.y);
      Post(WM_LBUTTONDOWN);
      MovePointer(kPointerX, kPointerY);
      break;
    default:
      break;
    }
  }
  std::string Text() const { return Utf8(TakeGameView().text); }

  static constexpr int kPointerX = 300;
  static constexpr int kPointerY = 300;
  Reader reader;
  uint32_t now = 1000;
};

struct ReadOnCase {
  const char *name;
  bool skipButton; // 早送, else Ctrl held
  int readBefore;  // records 1 to this read before
  bool skipUnread;
  const char *stopsOn;
};

class ReadOn : public ReaderReadMemoryTest, public ::testing::WithParamInterface<ReadOnCase> {};

// Record 4 brings a new background: the skip runs onto it in a wipe; record 5 is still.
TEST_P(ReadOn, StopsOnTheFirstPageNotReadBefore) {
  const ReadOnCase &test = GetParam();
  ReadBefore(test.readBefore, test.skipUnread);
  if (test.skipButton) {
    Click(735, 505);
    MovePointer(kPointerX, kPointerY);
  } else {
    reader.Handle(ReaderInput::CtrlDown, 0, now);
  }
  Frames(300);
  EXPECT_EQ(Text(), test.stopsOn);
  EXPECT_EQ(game.skipMode, 0);
  EXPECT_EQ(game.windowHidden, 0) << "the window shown again";
  EXPECT_EQ(game.mouseX, kPointerX) << "the game hears of the pointer where it is";
  EXPECT_EQ(game.mouseY, kPointerY);
  EXPECT_TRUE(TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ReadOn,
    ::testing::Values(ReadOnCase{"CtrlToAStillPage", false, 4, false, "五"},
                      ReadOnCase{"CtrlToAWipe", false, 3, false, "四"},
                      ReadOnCase{"CtrlOverUnreadPages", false, 1, true, "答え１＊答え２＾"},
                      ReadOnCase{"SkipButtonToAStillPage", true, 4, false, "五"},
                      ReadOnCase{"SkipButtonToAWipe", true, 3, false, "四"},
                      ReadOnCase{"SkipButtonOverUnreadPages", true, 1, true, "答え１＊答え２＾"},
                      ReadOnCase{"SkipButtonOntoTheNextUnreadPage", true, 1, false, "二"}),
    [](const ::testing::TestParamInfo<ReadOnCase> &info) { return info.param.name; });

// Stopped on an unread page, a fresh press reads it on; Ctrl still held then goes over
// nothing it has not read.
TEST_F(ReaderReadMemoryTest, PagesReadNowAreReadBeforeTheNextTime) {
  ReadBefore(1, false);
  reader.Handle(ReaderInput::CtrlDown, 0, now);
  Frames(20);
  ASSERT_EQ(Text(), "二");
  reader.Handle(ReaderInput::Enter, 1, now);
  reader.Handle(ReaderInput::KeyUp, 1, now);
  Frames(20);
  EXPECT_EQ(Text(), "三");
  const ReadMemory &memory = reader.Reading().Memory();
  for (int record = 1; record <= 3; ++record)
    EXPECT_TRUE(memory.Has({0, record})) << record;
  EXPECT_FALSE(memory.Has({0, 4}));
}

} // namespace
