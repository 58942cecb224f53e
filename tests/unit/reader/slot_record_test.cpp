/*
 * Feeds made-up game views to a Backlog and checks which pages it keeps, how it goes back to one,
 * and whether pages and slot info survive being written as text and parsed again. Page builds the
 * views from UTF-8 text turned into Shift-JIS, and Shown turns kept pages back for comparing.
 * Going back takes two calls: Upto gives the pages to keep, and Restore puts them in place before
 * Observe goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/backlog.h"
#include "reader/slot_record.h"
#include "support/sjis.h"

namespace {

GameView Page(int scenario, int record, const std::string &utf8, bool choice = false,
              int selected = 0) {
  GameView view;
  view.inGame = true;
  view.scenarioIndex = scenario;
  view.recordIndex = record;
  view.text = Sjis(utf8);
  view.choice = choice;
  view.selectedChoice = selected;
  // The save text starts with the record less one, then the scenario: record 4 of scenario 0 gives
  // "3 0". The names after them are the same for each page.
  view.saveText =
      std::to_string(record - 1) + " " + std::to_string(scenario) + " bmp\\a.bmp E E midi\\b.mid 0";
  return view;
}

std::vector<std::string> Shown(const std::deque<BacklogPage> &pages) {
  std::vector<std::string> shown;
  for (const BacklogPage &page : pages)
    shown.push_back(Utf8(page.Shown()));
  return shown;
}

using Strings = std::vector<std::string>;

// The page-back store: the save text kept for each page, over pages, a choice, a file
// boundary and a load.
TEST(PageBackStore, KeepsEachPagesSaveTextAndGoesBackToIt) {
  Backlog backlog;
  backlog.Observe(Page(0, 1, "一"));
  backlog.Observe(Page(0, 2, "はい＊いいえ＾", true, 2));
  backlog.Observe(Page(0, 4, "四"));
  backlog.Observe(Page(1, 1, "二の一"));
  ASSERT_EQ(Shown(backlog.Pages()), (Strings{"一", "→いいえ", "四", "二の一"}));
  EXPECT_EQ(backlog.Pages()[3].SaveText(), "0 1 bmp\\a.bmp E E midi\\b.mid 0");
  EXPECT_EQ(backlog.Pages()[2].SaveText(), "3 0 bmp\\a.bmp E E midi\\b.mid 0");
  EXPECT_EQ(backlog.Pages()[0].rest, backlog.Pages()[2].rest) << "the same names kept once";

  // The argument counts pages: 2 gives the first two, ending with the choice.
  std::vector<BacklogPage> toChoice = backlog.Upto(2);
  ASSERT_EQ(toChoice.size(), 2u);
  EXPECT_EQ(toChoice.back().answer, 0) << "the choice asked again";
  EXPECT_EQ(toChoice.back().SaveText(), "1 0 bmp\\a.bmp E E midi\\b.mid 0");
  backlog.Restore(toChoice, Page(0, 2, "はい＊いいえ＾", true));
  // The same page seen again with an answer has to fill in the restored page, not add another.
  backlog.Observe(Page(0, 2, "はい＊いいえ＾", true, 1));
  backlog.Observe(Page(0, 3, "三"));
  EXPECT_EQ(Shown(backlog.Pages()), (Strings{"一", "→はい", "三"}));

  backlog.Restart(Page(1, 2, "二の二"));
  EXPECT_EQ(Shown(backlog.Pages()), Strings{"二の二"}) << "a load of the game's own";
}

TEST(PageBackStore, KeepsFewerPagesOfALongPagedStory) {
  Backlog backlog;
  GameView view = Page(0, 1, "");
  view.text.assign(64999, 'a');
  for (int record = 1; record <= 200; ++record) {
    // Index and save text move on together, so each round is a new page.
    view.recordIndex = record;
    view.saveText = std::to_string(record - 1) + " 0 bmp\\a.bmp E E midi\\b.mid 0";
    backlog.Observe(view);
  }
  // Whole pages only, so the division rounds down; the oldest pages make room.
  EXPECT_EQ(backlog.Pages().size(), Backlog::kKeptTextBytes / 64999);
  EXPECT_EQ(backlog.Pages().back().counter, 199) << "the newest kept";
}

TEST(SlotRecord, TheBacklogReadsBackAsItWasWritten) {
  Backlog backlog;
  backlog.Observe(Page(0, 1, "一"));
  backlog.Observe(Page(0, 2, "はい＊いいえ＾", true, 1));
  backlog.Observe(Page(0, 3, "三"));
  const std::vector<BacklogPage> read = ParseBacklog(BacklogText(backlog.Pages()));
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Shown(), backlog.Pages()[i].Shown());
    EXPECT_EQ(read[i].SaveText(), backlog.Pages()[i].SaveText());
  }
  EXPECT_EQ(read[0].rest, read[2].rest);
}

TEST(SlotRecord, LinesThatAreNoPagesAreLeftOut) {
  // The fields are answer, counter, the rest of the save text and the page's text, split by tabs.
  // Just the first and last lines are pages.
  const std::string text = "0\t1\tx\tone\n"
                           "junk\n"
                           "9\t1\tx\tanswer out of range\n"
                           "0\tnan\tx\tno counter\n"
                           "\n"
                           "1\t2\ty\ttwo\n";
  const std::vector<BacklogPage> read = ParseBacklog(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].text, "two");
  // The counter and the rest are joined again by a space.
  EXPECT_EQ(read[1].SaveText(), "2 y");
  EXPECT_TRUE(ParseBacklog(std::string(1000, '\0')).empty());
}

TEST(SlotRecord, InfoReadsBackAndJunkIsRefused) {
  const SlotInfo info = MakeSlotInfo(0, Sjis("「やっぱり！＊忘れる＾"));
  // The first line ends at the ＊, where the choices begin.
  EXPECT_EQ(Utf8(info.firstLine), "「やっぱり！");
  const std::optional<SlotInfo> read = ParseSlotInfo(SlotInfoText(info));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->when, info.when);
  EXPECT_EQ(read->firstLine, info.firstLine);
  // Refused are texts of no, one or three lines, and one whose first line is 300 characters long.
  for (const std::string &junk :
       Strings{"", "one line", "a\nb\nc\n", std::string(300, 'x') + "\nb\n"})
    EXPECT_FALSE(ParseSlotInfo(junk)) << junk;
}

} // namespace
