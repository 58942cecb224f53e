// The reader's arrow-key targets against the game's own hover and clicks: every corner and
// the middle of a target choose its title item, answer or command-bar button, and no other.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/game_state.h"
#include "input/game_click.h"
#include "input/title_screen.h"
#include "platform/win32.h"
#include "reader/targets.h"
#include "scenario/advance.h"
#include "support/small_stories.h"

namespace {

using ReaderTargetsTest = ThirtyPagesTest;

std::vector<std::pair<int, int>> CornersAndMiddle(const Target &t) {
  return {{t.left, t.top}, {t.right, t.top}, {t.left, t.bottom}, {t.right, t.bottom}, {t.x, t.y}};
}

GameView Page(bool choice, int choiceCount) {
  GameView view;
  view.inGame = true;
  view.choice = choice;
  view.choiceCount = choiceCount;
  return view;
}

TEST_F(ReaderTargetsTest, TitleTargetsChooseTheirItem) {
  GameView title;
  title.extraItem = true;
  game.extraItemEnabled = 1;
  const std::vector<Target> targets = TargetsOf(title);
  ASSERT_EQ(targets.size(), 4u);
  for (size_t i = 0; i < targets.size(); ++i)
    for (const auto &[x, y] : CornersAndMiddle(targets[i])) {
      game.mouseX = x;
      game.mouseY = y;
      HoverTitleMenu();
      EXPECT_EQ(game.titleSelection, static_cast<int>(i) + 1) << x << "," << y;
    }
}

TEST_F(ReaderTargetsTest, AnswerTargetsChooseTheirAnswer) {
  for (int count : {2, 3}) {
    const std::vector<Target> targets = TargetsOf(Page(true, count));
    game.choiceCount = count;
    for (int answer = 1; answer <= count; ++answer)
      for (const auto &[x, y] : CornersAndMiddle(targets[answer - 1])) {
        game.mouseX = x;
        game.mouseY = y;
        HoverChoice();
        EXPECT_EQ(game.selectedChoice, answer) << count << " answers at " << x << "," << y;
      }
  }
}

TEST_F(ReaderTargetsTest, BarTargetsPressOneButtonEach) {
  OpenStory();
  TakeBoxes();
  struct Pressed {
    std::vector<std::string> boxes;
    int hidden, skip;
    bool operator==(const Pressed &) const = default;
  };
  const Pressed buttons[] = {
      {{}, 1, 0},
      {{"セーブ|セーブしますか？"}, 0, 0},
      {{"ロード|ロードしますか？"}, 0, 0},
      {{}, 0, 1},
      {{"リターン|タイトルに戻ります。よろしいですか？"}, 0, 0},
      {{"終了|終了しますか？"}, 0, 0},
  };
  const std::vector<Target> targets = TargetsOf(Page(false, 0));
  ASSERT_EQ(targets.size(), std::size(buttons));
  for (size_t i = 0; i < targets.size(); ++i)
    for (const auto &[x, y] : CornersAndMiddle(targets[i])) {
      game.windowHidden = 0;
      game.skipMode = 0;
      host.answers = {IDCANCEL};
      game.mouseX = x;
      game.mouseY = y;
      HandleGameClick();
      const Pressed pressed{TakeBoxes(), game.windowHidden, game.skipMode};
      EXPECT_TRUE(pressed == buttons[i]) << "button " << i + 1 << " at " << x << "," << y;
    }
}

} // namespace
