/*
 * Plays small scenario files through the real reader and checks which page an advance lands on,
 * along with the counters and flags it leaves. Pages builds numbered records, OpenAt brings the
 * story to a starting page, and each test then advances and compares the text. The hover tests
 * share the fixture but look at back buffer pixels to find the highlight.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "save/save_file.h"
#include "scenario/advance.h"
#include "scenario/scenario_reader.h"
#include "support/sjis.h"
#include "support/story_fixture.h"

namespace {

// BarTop takes any other value for the bar, so the highlight must not be drawn in this one.
constexpr uint16_t kPaper = 0x001F;

class AdvanceTest : public StoryTest {
protected:
  // Plain pages "<prefix>1" to "<prefix>count", with the counts given per page.
  static std::string Pages(const std::string &prefix, int count,
                           const std::vector<std::pair<int, std::vector<int>>> &counts = {}) {
    // Pages are numbered from 1, and a page not listed in counts gets 0, 0, 0. The "S" names keep
    // pictures and music as they are, so the records need no such files.
    std::string records;
    for (int i = 1; i <= count; ++i) {
      std::vector<int> branches = {0, 0, 0};
      for (const auto &[page, given] : counts)
        if (page == i)
          branches = given;
      records += Record(prefix + std::to_string(i), "S", "S", "S", branches);
    }
    return records;
  }
  // Opens the story and advances to page `page` of the first file.
  void OpenAt(int page) {
    ResetToTitle();
    OpenStory();
    // Opening already shows page 1, hence one advance fewer than the page number. Pages before the
    // target must have zero counts, or these advances would skip past it.
    for (int i = 1; i < page; ++i)
      AdvanceStory();
  }
  std::string Text() const { return Utf8(game.text); }
};

// Counts 1, 2, 3 on page 2 pass over six records, pages 3 to 8, and the advance itself reads page
// 9. Negative counts read nothing and take nothing off the others: -5, 2, -1 passes two records
// and shows page 5.
TEST_F(AdvanceTest, APageThatIsNoChoiceSkipsTheSumOfItsCounts) {
  struct Case {
    std::vector<int> counts;
    const char *text;
    int recordIndex;
  } cases[] = {
      {{0, 0, 0}, "頁3", 3},   {{1, 2, 3}, "頁9", 9},    {{0, 4, 0}, "頁7", 7},
      {{-5, 2, -1}, "頁5", 5}, {{-9, -9, -9}, "頁3", 3},
  };
  for (const auto &c : cases) {
    WriteScenario(1, Pages("頁", 12, {{2, c.counts}}));
    OpenAt(2);
    AdvanceStory();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(game.recordIndex, c.recordIndex);
    EXPECT_EQ(game.fastForwarding, 0);
  }
}

// The question is record 10, with two records for each answer behind it and the common page at 17.
// Answer 2 passes records 11 and 12 and lands on 13. The last record of a branch jumps over the
// remaining ones: from 12, a count of 4 leads to 12 + 4 + 1 = 17.
TEST_F(AdvanceTest, TakingEachAnswerOfAThreeWayChoice) {
  std::string story = Pages("頁", 9);
  story += Record("一つ目＾二つ目＾三つ目", "S", "S", "S", {0, 2, 4}, 3);
  story += Record("枝1の1", "S") + Record("枝1の2", "S", "S", "S", {4, 0, 0});
  story += Record("枝2の1", "S") + Record("枝2の2", "S", "S", "S", {2, 0, 0});
  story += Record("枝3の1", "S") + Record("枝3の2", "S");
  story += Record("合流", "S") + Record("その後", "S");
  WriteScenario(1, story);
  struct Case {
    int answer;
    std::vector<std::pair<const char *, int>> pages; // after each advance: text, recordIndex
  } cases[] = {
      {1, {{"枝1の1", 11}, {"枝1の2", 12}, {"合流", 17}, {"その後", 18}}},
      {2, {{"枝2の1", 13}, {"枝2の2", 14}, {"合流", 17}}},
      {3, {{"枝3の1", 15}, {"枝3の2", 16}, {"合流", 17}}},
  };
  for (const auto &c : cases) {
    OpenAt(10);
    ASSERT_EQ(game.recordIndex, 10);
    // The marker in the text must have set this already; otherwise the advance would skip the sum
    // of the counts, 6, whatever the answer.
    ASSERT_EQ(game.choiceMode, 1);
    game.selectedChoice = c.answer;
    for (const auto &[text, recordIndex] : c.pages) {
      AdvanceStory();
      game.choiceMode = 0; // as the click or Enter that took the answer does
      EXPECT_EQ(Text(), text) << "answer " << c.answer;
      EXPECT_EQ(game.recordIndex, recordIndex) << text;
    }
  }
}

// Answer 1 passes page 3, answer 3 passes pages 3 to 5, and the negative count of answer 2 passes
// none. Answers 0 and 4 lie outside the range and skip nothing. The pages carry no marker, so the
// mode is set by hand.
TEST_F(AdvanceTest, WithAChoiceOnScreenOnlyTheChosenCountIsSkipped) {
  struct Case {
    int selected;
    const char *text;
  } cases[] = {{0, "頁3"}, {1, "頁4"}, {2, "頁3"}, {3, "頁6"}, {4, "頁3"}};
  for (const auto &c : cases) {
    WriteScenario(1, Pages("頁", 8, {{2, {1, -3, 3}}}));
    OpenAt(2);
    game.choiceMode = 1;
    game.selectedChoice = c.selected;
    AdvanceStory();
    EXPECT_EQ(Text(), c.text) << "answer " << c.selected;
    EXPECT_EQ(game.choiceMode, 1) << "only the caller ends the choice";
  }
}

// A skipped record is applied like a shown one, text scan included, so its marker takes effect
// though the page never stays on screen.
TEST_F(AdvanceTest, ARecordPassedOverWithAChoiceMarkerStillEndsSkipMode) {
  WriteScenario(1, Pages("頁", 1, {{1, {1, 0, 0}}}) + Record("問い＾", "S") + Record("後", "S"));
  OpenAt(1);
  game.skipMode = 1;
  AdvanceStory();
  EXPECT_EQ(Text(), "後");
  EXPECT_EQ(game.choiceMode, 1);
  EXPECT_EQ(game.skipMode, 0);
}

// With 1, 1, 2 the skip passes page 3 of the first file, then pages 1 to 3 of the second. Opening
// the second file counts its page 1, the skip adds 2 and the final read 1, which makes 4. With 9
// the stream runs out: index 4 is past the last file, and the advance's own read raises it to 5.
TEST_F(AdvanceTest, ASkipIntoTheNextFileCountsFromThatFilesStart) {
  struct Case {
    std::vector<int> counts;
    const char *text;
    int scenarioIndex, recordIndex;
  } cases[] = {
      {{1, 0, 0}, "二の1", 1, 1},
      {{2, 0, 0}, "二の2", 1, 2},
      {{1, 1, 2}, "二の4", 1, 4},
      {{9, 0, 0}, "二の5", 5, 0}, // past the end of the content: the last page stays
  };
  for (const auto &c : cases) {
    WriteScenario(1, Pages("一の", 3, {{2, c.counts}}));
    WriteScenario(2, Pages("二の", 5));
    WriteRawScenario(3, "");
    WriteRawScenario(4, "");
    OpenAt(2);
    AdvanceStory();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(game.scenarioIndex, c.scenarioIndex) << c.text;
    EXPECT_EQ(game.recordIndex, c.recordIndex) << c.text;
    EXPECT_EQ(game.stage, 1);
  }
}

// The save holds recordIndex less one, here 2: loading opens the second file at its first page and
// replays two more. The advance in between moves the game off the page, so the load has to bring
// it back.
TEST_F(AdvanceTest, ASaveAfterASkipIntoTheNextFileLoadsThePageOnScreen) {
  WriteScenario(1, Pages("一の", 3, {{2, {1, 1, 1}}}));
  WriteScenario(2, Pages("二の", 5));
  OpenAt(2);
  AdvanceStory();
  ASSERT_EQ(Text(), "二の3");
  ASSERT_EQ(WriteSaveFile(), 1);
  AdvanceStory();
  ASSERT_EQ(LoadSavedGame(), 1);
  EXPECT_EQ(Text(), "二の3");
  EXPECT_EQ(game.recordIndex, 3);
}

TEST_F(AdvanceTest, AnAdvanceBeforeTheFileIsOpenShowsItsFirstPage) {
  WriteScenario(1, Pages("頁", 3));
  ResetToTitle();
  game.inGame = 1;
  // With no file open the skip stops before its first read, so these old counts pass over nothing.
  // The first page then replaces them with its own zeros.
  game.branchSkip[0] = game.branchSkip[1] = game.branchSkip[2] = 5; // left by an earlier game
  AdvanceStory();
  EXPECT_EQ(Text(), "頁1");
  EXPECT_EQ(game.scenarioIndex, 0);
  EXPECT_EQ(game.recordIndex, 1);
  EXPECT_EQ(game.scenarioOpen, 1);
  AdvanceStory();
  EXPECT_EQ(Text(), "頁2");
}

// The skip ends as soon as no stream is left, instead of looping through billions of reads. The
// counts are run one after another and never summed, so they cannot overflow.
TEST_F(AdvanceTest, AHugeCountEndsWithTheContent) {
  WriteScenario(1, Pages("頁", 2, {{1, {2000000000, 2000000000, 2000000000}}}));
  for (int number = 2; number <= 4; ++number)
    WriteRawScenario(number, "");
  OpenAt(1);
  AdvanceStory();
  EXPECT_EQ(Text(), "頁2");
  EXPECT_EQ(game.scenarioIndex, 5) << "the end of the content, then the advance's own read";
  EXPECT_EQ(game.scenarioFile, nullptr);
  EXPECT_EQ(game.fastForwarding, 0);
}

class HoverTest : public AdvanceTest {
protected:
  // The highlight bar's top row, or -1 when no bar is drawn.
  int BarTop() const {
    // Column 300 lies inside the answers' width, and a row of the buffer is 800 pixels.
    for (int y = 420; y < 540; ++y)
      if (backBuffer->Pixels()[y * 800 + 300] != kPaper)
        return y;
    return -1;
  }
};

// Both edges of a band belong to it, and where two overlap the earlier answer wins: with two
// answers, 460 still gives 1 and 461 gives 2. The bar tops are 439 plus the band's offset, such as
// 439 + 26 = 465. Choice counts of 0, 1 and 4 have no bands.
TEST_F(HoverTest, TheAnswerBandsInTheirOrder) {
  struct Case {
    int choiceCount, x, y, selected, barTop;
  } cases[] = {
      {2, 54, 440, 0, -1},   {2, 55, 440, 1, 439},  {2, 570, 440, 1, 439}, {2, 571, 440, 0, -1},
      {2, 300, 429, 0, -1},  {2, 300, 430, 1, 439}, {2, 300, 455, 1, 439}, {2, 300, 460, 1, 439},
      {2, 300, 461, 2, 465}, {2, 300, 485, 2, 465}, {2, 300, 486, 0, -1},  {3, 300, 430, 1, 439},
      {3, 300, 460, 1, 439}, {3, 300, 461, 2, 464}, {3, 300, 480, 2, 464}, {3, 300, 485, 2, 464},
      {3, 300, 486, 3, 492}, {3, 300, 510, 3, 492}, {3, 300, 511, 0, -1},  {3, 571, 500, 0, -1},
      {1, 300, 440, 0, -1},  {4, 300, 440, 0, -1},  {0, 300, 440, 0, -1},
  };
  for (const auto &c : cases) {
    std::fill_n(backBuffer->Pixels(), 800 * 600, kPaper);
    game.choiceCount = c.choiceCount;
    game.mouseX = c.x;
    game.mouseY = c.y;
    // A value no band gives, so a 0 afterwards shows that the hover cleared the old answer.
    game.selectedChoice = 9;
    HoverChoice();
    std::string label = std::to_string(c.choiceCount) + " answers at " + std::to_string(c.x) + "," +
                        std::to_string(c.y);
    EXPECT_EQ(game.selectedChoice, c.selected) << label;
    EXPECT_EQ(BarTop(), c.barTop) << label;
  }
}

} // namespace
