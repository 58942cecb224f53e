#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"
#include "reader/reader.h"
#include "support/sjis.h"
#include "support/small_stories.h"

namespace {

// The backlog as the desktop builds it: the reader looking at the real game after
// each of its frames.
class ReaderBacklogTest : public ChoiceStoryTest {
protected:
  void SetUp() override {
    ChoiceStoryTest::SetUp();
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      reader.FrameEnded(TakeGameView(), host.clock);
    }
  }
  // The pointer to (x, y) for a frame, a click there, the frames until the page
  // stands still.
  void ClickAt(int x, int y, bool loads = false) {
    MovePointer(x, y);
    Frames(1);
    Click(x, y);
    HandleMessages();
    // What the desktop host tells of the save file the load opened.
    if (loads)
      reader.FileOpened("save\\save.txt");
    Frames(1);
    while (game.stage != 0)
      Frames(1);
    Frames(1);
  }
  void Ask(int x, int y, bool loads = false) {
    host.answers.push_back(IDOK);
    ClickAt(x, y, loads);
  }
  std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    for (const BacklogPage &page : reader.PagesRead().Pages())
      pages.push_back(Utf8(page.Shown()));
    return pages;
  }
  Reader reader;
};

using Strings = std::vector<std::string>;

TEST_F(ReaderBacklogTest, HoldsEachPageOnceAndAChoiceAsTheAnswerTaken) {
  EXPECT_EQ(Pages(), Strings{"一"});
  Frames(5);
  ClickAt(300, 300);
  ClickAt(300, 300);
  EXPECT_EQ(Pages(), (Strings{"一", "二", "はい＊いいえ＾"}));
  ClickAt(300, 470);
  EXPECT_EQ(Pages(), (Strings{"一", "二", "→いいえ", "四"}));
}

// A load of the game's own (no slot kept its backlog) starts the backlog again at the page
// loaded: no pass over the scenario file can know which answers led there.
TEST_F(ReaderBacklogTest, IsEmptiedByTheTitleAndStartedAgainByALoad) {
  ClickAt(300, 300);
  Ask(735, 450); // save on the second page
  ClickAt(300, 300);
  ClickAt(300, 430); // はい skips a page
  EXPECT_EQ(Pages(), (Strings{"一", "二", "→はい", "五"}));

  Ask(735, 480, true);
  EXPECT_EQ(Pages(), (Strings{"二"})) << "the page loaded";
  ClickAt(300, 300);
  ClickAt(300, 300);
  EXPECT_EQ(Pages(), (Strings{"二", "はい＊いいえ＾"})) << "the first click was swallowed";

  Ask(735, 530);
  Frames(1);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(ReaderBacklogTest, SavingMovesNoPageAndRebuildsNothing) {
  ClickAt(300, 300);
  ClickAt(300, 300);
  ClickAt(300, 470);
  Ask(735, 450, true);
  EXPECT_EQ(Pages(), (Strings{"一", "二", "→いいえ", "四"}));
}

} // namespace
