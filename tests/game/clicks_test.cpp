/*
 * Sends mouse clicks to an open story and checks the question boxes, the window, skip mode, the
 * record count and leaving. A test queues its answers in host.answers, posts clicks, and calls
 * HandleMessages before it looks at the results. SetUp leaves the story at record 1, which the
 * fixed record numbers below rely on.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/win32.h"
#include "support/small_stories.h"

namespace {

class ClicksTest : public ThirtyPagesTest {
protected:
  void SetUp() override {
    ThirtyPagesTest::SetUp();
    OpenStory();
    // Drops boxes from the opening, so the tests see only those their clicks bring up.
    TakeBoxes();
  }
};

// The cases probe the edges of the bar: x 720 and 750 hit, 719 and 751 miss, and y 465 still saves
// while 466 advances. At y 445 two rows meet, so the window hides and the save question comes too.
// An answer of 0 means that no box is expected.
TEST_F(ClicksTest, CommandBarRowsAndWhatEachClickLeadsTo) {
  struct Case {
    int x, y;
    int answer;
    std::vector<std::string> boxes;
    int hidden, skip, advanced;
  } cases[] = {
      {720, 425, 0, {}, 1, 0, 0},
      {750, 445, IDCANCEL, {"セーブ|セーブしますか？"}, 1, 0, 0},
      {735, 465, IDCANCEL, {"セーブ|セーブしますか？"}, 0, 0, 0},
      {735, 466, 0, {}, 0, 0, 1},
      {735, 469, 0, {}, 0, 0, 1},
      {735, 470, IDCANCEL, {"ロード|ロードしますか？"}, 0, 0, 0},
      {735, 494, 0, {}, 0, 0, 1},
      {735, 495, 0, {}, 0, 1, 1},
      {735, 520, IDCANCEL, {"リターン|タイトルに戻ります。よろしいですか？"}, 0, 0, 1},
      {735, 544, 0, {}, 0, 0, 1},
      {735, 545, IDCANCEL, {"終了|終了しますか？"}, 0, 0, 1},
      {735, 566, 0, {}, 0, 0, 1},
      {735, 424, 0, {}, 0, 0, 1},
      {719, 430, 0, {}, 0, 0, 1},
      {751, 430, 0, {}, 0, 0, 1},
  };
  for (const auto &c : cases) {
    // A window left hidden by the case before would swallow this click. recordIndex is not reset,
    // so the advance is measured as a difference.
    game.windowHidden = 0;
    game.skipMode = 0;
    int before = game.recordIndex;
    if (c.answer)
      host.answers.push_back(c.answer);
    Click(c.x, c.y);
    HandleMessages();
    EXPECT_EQ(TakeBoxes(), c.boxes) << c.x << "," << c.y;
    EXPECT_EQ(game.windowHidden, c.hidden) << c.x << "," << c.y;
    EXPECT_EQ(game.skipMode, c.skip) << c.x << "," << c.y;
    EXPECT_EQ(game.recordIndex - before, c.advanced) << c.x << "," << c.y;
  }
  EXPECT_FALSE(quit);
}

// The cancelled save and load questions leave the record alone; only the click on the leave button
// moves it from 1 to 2.
TEST_F(ClicksTest, QuestionTypesAndTheLeaveButtonAnsweredOkStillAdvances) {
  host.answers = {IDCANCEL, IDCANCEL, IDOK};
  Click(735, 450);
  Click(735, 480);
  Click(735, 550);
  HandleMessages();
  ASSERT_EQ(host.boxes.size(), 3u);
  EXPECT_EQ(host.boxes[0].type, MB_TOPMOST | MB_OKCANCEL);
  EXPECT_EQ(host.boxes[1].type, MB_OKCANCEL);
  EXPECT_EQ(host.boxes[2].type, MB_OKCANCEL);
  EXPECT_EQ(game.recordIndex, 2);
  RunFrames(1);
  EXPECT_TRUE(quit);
}

// The first click hides the window; the second would advance from record 1 if the window were
// showing.
TEST_F(ClicksTest, AHiddenWindowComesBackWithTheNextClickWhichDoesNothingElse) {
  Click(730, 430);
  Click(300, 300);
  HandleMessages();
  EXPECT_EQ(game.windowHidden, 0);
  EXPECT_EQ(game.recordIndex, 1);
}

TEST_F(ClicksTest, DuringATransitionAClickOnlyEndsSkipModeAndShowsTheWindow) {
  game.stage = 2;
  game.skipMode = 1;
  game.windowHidden = 1;
  Click(300, 300);
  HandleMessages();
  EXPECT_EQ(game.skipMode, 0);
  EXPECT_EQ(game.windowHidden, 0);
  // With skip mode off and the window back, a further click still does not advance.
  Click(300, 300);
  HandleMessages();
  EXPECT_EQ(game.recordIndex, 1);
}

TEST_F(ClicksTest, PictureOnlyPagesIgnoreTheBarAndAdvance) {
  game.pictureOnly = 1;
  // On an ordinary page this spot brings up the save question.
  Click(735, 450);
  HandleMessages();
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(game.recordIndex, 2);
  EXPECT_EQ(game.pictureOnly, 1);
}

TEST_F(ClicksTest, ReturningToTheTitleFlashesAndResets) {
  for (int pending : {0, 1}) {
    game.musicChangePending = static_cast<uint8_t>(pending);
    size_t events = host.music.size();
    host.answers.push_back(IDOK);
    Click(735, 530);
    HandleMessages();
    EXPECT_EQ(game.stage, 5);
    EXPECT_EQ(game.inGame, 0);
    EXPECT_EQ(game.returnToTitlePending, 1);
    EXPECT_EQ(game.musicChangePending, 1);
    // host.music keeps growing over both rounds, so only the events added by this click are
    // compared.
    EXPECT_EQ(host.music.size() - events, pending ? 1u : 0u) << "a pending start is stopped";
    EXPECT_EQ(game.scenarioFile, nullptr);
    // Puts the story back in play for the second round.
    game.stage = 0;
    OpenStory();
  }
}

TEST_F(ClicksTest, RightClickAsksToLeaveOnTopAndCancelChangesNothing) {
  host.answers = {IDCANCEL, IDOK};
  Post(WM_RBUTTONDOWN);
  // Handling each click separately lets quit be checked between the cancelled question and the
  // accepted one.
  HandleMessages();
  EXPECT_FALSE(quit);
  Post(WM_RBUTTONDOWN);
  HandleMessages();
  EXPECT_TRUE(quit);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>(2, "終了|終了しますか？")));
}

} // namespace
