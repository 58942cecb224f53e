/*
 * Drives a reader with a fake settings store through the ways into and out of the settings screen:
 * F2, Start held, the title's gear and the help's button. Time moves only when a test changes the
 * clock, and views are handed over as finished frames, so each step is exact. The remaining tests
 * follow a setting from the screen to the reader and the outline on the command bar.
 */
#include <gtest/gtest.h>

#include "reader/reader.h"
#include "unit/reader/fake_settings.h"

namespace {

// The press and its KeyUp must carry the same key, which lets the reader pair them and tell a
// brief press from a hold.
constexpr int kStart = 1000; // the pad's Start, as a key for its release

GameView InGame() {
  GameView view;
  view.inGame = true;
  view.recordIndex = 1;
  view.mouseX = 100;
  view.mouseY = 100;
  return view;
}

class ReaderSettingsTest : public ::testing::Test {
protected:
  ReaderSettingsTest() { reader.AllowSettings(access); }
  ReaderAnswer Do(ReaderInput input, int key = 0) { return reader.Handle(input, key, now).answer; }

  // Declared before the reader, so it is built first and destroyed last. The tests also look here
  // for what the screen changed.
  FakeAccess access;
  Reader reader;
  uint32_t now = 1000;
};

TEST_F(ReaderSettingsTest, F2OpensTheScreenWhichHoldsTheGameUntilClosed) {
  reader.FrameEnded(InGame(), now);
  for (ReaderInput close : {ReaderInput::Escape, ReaderInput::RightClick,
                            ReaderInput::BacklogButton, ReaderInput::MenuButton}) {
    reader.SettingsKey();
    ASSERT_EQ(reader.Covering(), Cover::Settings);
    EXPECT_TRUE(reader.Holds());
    ASSERT_NE(reader.SettingsShown(), nullptr);
    // Enter and Down work within the screen, so they are kept from the game but do not close it.
    EXPECT_EQ(Do(ReaderInput::Enter), ReaderAnswer::Take);
    EXPECT_EQ(Do(ReaderInput::Down), ReaderAnswer::Take);
    EXPECT_EQ(Do(close), ReaderAnswer::Take);
    EXPECT_EQ(reader.Covering(), Cover::None);
    EXPECT_EQ(reader.SettingsShown(), nullptr);
  }
  reader.SettingsKey();
  reader.SettingsKey();
  EXPECT_EQ(reader.Covering(), Cover::None);
  // The close button closes it and asks, as on the page.
  reader.SettingsKey();
  EXPECT_EQ(Do(ReaderInput::Close), ReaderAnswer::AskLeave);
  EXPECT_EQ(reader.Covering(), Cover::None);
}

TEST_F(ReaderSettingsTest, WithoutSettingsF2OpensNothing) {
  Reader plain;
  plain.SettingsKey();
  EXPECT_EQ(plain.Covering(), Cover::None);
}

// Start pressed briefly is the help; held for a second, the settings screen.
TEST_F(ReaderSettingsTest, StartHeldOpensTheScreenAndPressedBrieflyTheHelp) {
  reader.FrameEnded(InGame(), now);
  Do(ReaderInput::MenuButton, kStart);
  EXPECT_EQ(reader.Covering(), Cover::None);
  // A held Start is being timed, so the reader may not sleep until the next input.
  EXPECT_EQ(reader.QuietFor(now), 0u);
  // One millisecond short of the limit the press is still undecided; its release then makes it the
  // help.
  now += Reader::kMenuHeldMs - 1;
  reader.Tick(now);
  EXPECT_EQ(reader.Covering(), Cover::None);
  Do(ReaderInput::KeyUp, kStart);
  EXPECT_EQ(reader.Covering(), Cover::Help);
  Do(ReaderInput::MenuButton, kStart); // closes the help
  // The press that closed the help has a release too, which must not open the help again.
  Do(ReaderInput::KeyUp, kStart);
  ASSERT_EQ(reader.Covering(), Cover::None);

  Do(ReaderInput::MenuButton, kStart);
  now += Reader::kMenuHeldMs;
  reader.Tick(now);
  EXPECT_EQ(reader.Covering(), Cover::Settings);
  // The screen opened on the tick, with Start still down, so this late release must neither close
  // it nor bring up the help.
  Do(ReaderInput::KeyUp, kStart);
  EXPECT_EQ(reader.Covering(), Cover::Settings);
}

TEST_F(ReaderSettingsTest, TheTitlesGearAndTheHelpsButtonOpenTheScreen) {
  GameView title;
  reader.FrameEnded(title, now);
  EXPECT_TRUE(reader.ShowsGear());
  reader.PointerAt(400, 300);
  EXPECT_EQ(Do(ReaderInput::Click), ReaderAnswer::Pass);
  reader.PointerAt(kSettingsGear.left + 5, kSettingsGear.top + 5);
  EXPECT_EQ(Do(ReaderInput::Click), ReaderAnswer::Take);
  EXPECT_EQ(reader.Covering(), Cover::Settings);
  EXPECT_FALSE(reader.ShowsGear());
  Do(ReaderInput::Escape);

  reader.FrameEnded(InGame(), now);
  EXPECT_FALSE(reader.ShowsGear());
  Do(ReaderInput::HelpKey);
  reader.PointerAt(kHelpSettingsButton.left + 5, kHelpSettingsButton.top + 5);
  Do(ReaderInput::Click);
  EXPECT_EQ(reader.Covering(), Cover::Settings);
}

TEST_F(ReaderSettingsTest, AutoAdvanceIsAsTheScreenLeavesIt) {
  reader.FrameEnded(InGame(), now);
  reader.SettingsKey();
  // Walks down to the row by its key, so the test does not depend on the order of rows. It needs a
  // row keyed auto to end.
  while (reader.SettingsShown()->Row(reader.SettingsShown()->Focused()).key != std::string("auto"))
    Do(ReaderInput::Down);
  Do(ReaderInput::Enter);
  EXPECT_TRUE(access.settings.autoAdvance);
  EXPECT_TRUE(reader.AutoOn());
  // The change takes effect at once, with the screen still open.
  Do(ReaderInput::Right);
  EXPECT_FALSE(reader.AutoOn());
}

TEST_F(ReaderSettingsTest, TheBarButtonUnderThePointerIsOutlined) {
  GameView view = InGame();
  reader.FrameEnded(view, now);
  EXPECT_FALSE(reader.OutlinedButton());
  // Taken after a frame with no outline, so a different revision below shows that the outline has
  // the overlay drawn again.
  const uint64_t before = reader.Revision();
  view.mouseX = (kBarLeft + kBarRight) / 2;
  view.mouseY = (kLoadButton.top + kLoadButton.bottom) / 2;
  reader.FrameEnded(view, now);
  ASSERT_TRUE(reader.OutlinedButton());
  EXPECT_EQ(reader.OutlinedButton()->top, kLoadButton.top);
  EXPECT_NE(reader.Revision(), before);
  // The pointer has not moved; hiding the window alone removes the outline.
  view.windowHidden = true;
  reader.FrameEnded(view, now);
  EXPECT_FALSE(reader.OutlinedButton());
}

} // namespace
