#include <gtest/gtest.h>

#include "reader/reader.h"
#include "reader/targets.h"
#include "support/sjis.h"

namespace {

GameView Page(int record, bool skipping = false, int stage = 0) {
  GameView view;
  view.inGame = true;
  view.recordIndex = record;
  view.text = Sjis("あ");
  view.skipping = skipping;
  view.stage = stage;
  return view;
}

// Pages 1 to 3 read before; what reading on does on each page as it comes.
class ReadTrackerTest : public ::testing::Test {
protected:
  void Remember(bool skipUnread) {
    ReadMemory memory;
    memory.AddRun(0, 1, 3);
    reader.Reading().Remember(memory, skipUnread);
  }
  // A page on screen for a few frames: whether Ctrl held turned it on the last of them.
  bool CtrlTurns(const GameView &view) {
    reader.FrameEnded(view, now);
    bool down = false;
    for (int i = 0; i < 5; ++i) {
      down = reader.EnterDown(now);
      reader.FrameEnded(view, now += 16);
    }
    return down;
  }
  Reader reader;
  uint32_t now = 1000;
};

TEST_F(ReadTrackerTest, CtrlReadsOnOverPagesReadBeforeOnly) {
  const struct {
    bool skipUnread;
    std::vector<bool> turns; // pages 1 to 5
  } cases[] = {
      {false, {true, true, true, false, false}},
      {true, {true, true, true, true, true}},
  };
  for (const auto &test : cases) {
    reader = Reader();
    Remember(test.skipUnread);
    reader.Handle(ReaderInput::CtrlDown, 0, now);
    for (int record = 1; record <= 5; ++record)
      EXPECT_EQ(CtrlTurns(Page(record)), test.turns[record - 1]) << record;
  }
}

// A page read now is read the next time it comes, in this run too.
TEST_F(ReadTrackerTest, APageReadOnceIsReadBefore) {
  Remember(false);
  reader.Handle(ReaderInput::CtrlDown, 0, now);
  EXPECT_FALSE(CtrlTurns(Page(4)));
  EXPECT_TRUE(reader.Reading().Memory().Has({0, 4}));
  EXPECT_TRUE(CtrlTurns(Page(1)));
  EXPECT_TRUE(CtrlTurns(Page(4))) << "back to it after a load";
  GameView wiping = Page(5, false, 1);
  reader.FrameEnded(wiping, now);
  EXPECT_FALSE(reader.Reading().Memory().Has({0, 5})) << "not yet on screen whole";
}

// The game's skip is stopped on the first unread page, once: by a click in a transition;
// on a still page by two clicks on 隠, which hide and show the window and turn nothing.
TEST_F(ReadTrackerTest, TheSkipButtonStopsOnTheFirstUnreadPage) {
  Remember(false);
  EXPECT_FALSE(reader.FrameEnded(Page(2, true), now));
  const std::optional<ReaderAction> still = reader.FrameEnded(Page(4, true), now);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->answer, ReaderAnswer::TwoClicksAt);
  EXPECT_EQ(still->x, HideButtonTarget().x);
  EXPECT_EQ(still->y, HideButtonTarget().y);
  EXPECT_FALSE(reader.FrameEnded(Page(4, true), now)) << "asked once";
  const std::optional<ReaderAction> wipe = reader.FrameEnded(Page(5, true, 1), now);
  ASSERT_TRUE(wipe);
  EXPECT_EQ(wipe->answer, ReaderAnswer::Click);
  GameView picture = Page(6, true);
  picture.pictureOnly = true;
  EXPECT_EQ(reader.FrameEnded(picture, now)->answer, ReaderAnswer::Click) << "no 隠 to click";
  EXPECT_FALSE(reader.FrameEnded(Page(7), now)) << "not skipping";
}

TEST_F(ReadTrackerTest, WithSkipUnreadTheSkipRunsOn) {
  Remember(true);
  for (int record = 1; record <= 6; ++record)
    EXPECT_FALSE(reader.FrameEnded(Page(record, true), now)) << record;
}

// The page where Ctrl stops comes at the text speed, and a press there shows it whole
// first, Ctrl still held.
TEST_F(ReadTrackerTest, ThePageWhereReadingOnStopsComesAsAny) {
  Remember(false);
  reader.SetTextSpeed(10);
  reader.Handle(ReaderInput::CtrlDown, 0, now);
  GameView page = Page(3);
  page.text = Sjis("あいうえおかきくけこ");
  reader.FrameEnded(page, now);
  EXPECT_FALSE(reader.Reveal().Revealing()) << "read before: whole";
  page.recordIndex = 4;
  reader.FrameEnded(page, now += 16);
  EXPECT_TRUE(reader.Reveal().Revealing());
  reader.Handle(ReaderInput::Enter, 1, now);
  EXPECT_FALSE(reader.EnterDown(now)) << "shown whole, not turned";
  EXPECT_FALSE(reader.Reveal().Revealing());
}

// A reader given no memory reads on everywhere.
TEST_F(ReadTrackerTest, WithoutAMemoryEveryPageReadsOn) {
  reader.Handle(ReaderInput::CtrlDown, 0, now);
  EXPECT_TRUE(CtrlTurns(Page(9)));
  EXPECT_FALSE(reader.FrameEnded(Page(10, true), now));
}

} // namespace
