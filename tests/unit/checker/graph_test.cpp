#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "checker/story_graph_svg.h"
#include "unit/checker/story.h"

namespace {

int Count(const std::string &text, const std::string &part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// A two-way choice whose second answer skips record 3; record 6 is skipped by record 5.
std::string BranchingFile() {
  return CheckerRecord("はじめ", "bmp\\room.bmp") +
         CheckerRecord("はい＾いいえ", "S", {0, 1, 0}, 2) + CheckerRecord("はいの道", "S") +
         CheckerRecord("いいえの道", "S") + CheckerRecord("先へ", "S", {1, 0, 0}) +
         CheckerRecord("飛ばされる", "S") + CheckerRecord("<おわり&>", "S");
}

TEST(CheckerGraph, DrawsBlocksChoicesSkipsAndWhatIsNeverShown) {
  CheckerStory story;
  story.Scenario(1, BranchingFile());
  std::string svg = StoryGraphSvg(CheckStory(story.dir.path(), true));

  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(Count(svg, "</svg>"), 1);
  EXPECT_EQ(Count(svg, "record 1<"), 4); // one page in each file
  for (const char *heading :
       {"txt\\scn01.txt", "record 2: choice of 2", "record 3<", "records 4–5", "record 6<",
        "record 7<", "txt\\scn04.txt", "はい / いいえ", "&lt;おわり&amp;&gt;"})
    EXPECT_EQ(Count(svg, heading), 1) << heading;
  EXPECT_EQ(Count(svg, "rx=\"14\""), 1);        // the one choice page
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 1); // record 6
  EXPECT_EQ(Count(svg, "<path d=\"M"), 3);      // answer 2, the skip over 4 and record 5's
  EXPECT_EQ(Count(svg, "end of the file"), 4);
  EXPECT_EQ(Count(svg, "<polyline"), 3); // from each file's end to the next file
}

// A choice of four answers, which none can take: drawn as the check reports it.
TEST(CheckerGraph, DrawsAStuckChoiceWithoutExits) {
  CheckerStory story;
  story.Scenario(1, CheckerRecord("一＾二＾三＾四", "bmp\\room.bmp", {0, 1, 2}, 4) +
                        CheckerRecord("後") + CheckerRecord("もっと後"));
  std::string svg = StoryGraphSvg(CheckStory(story.dir.path(), true));
  EXPECT_EQ(Count(svg, "record 1: choice, stuck"), 1);
  EXPECT_EQ(Count(svg, "choice of"), 0);
  EXPECT_EQ(Count(svg, "fill=\"#e8a59c\""), 2); // the page and its legend
  EXPECT_EQ(Count(svg, "<line"), 5);            // records 2 and 3 on, each other file's page on
  EXPECT_EQ(Count(svg, "<path d=\"M"), 1);      // the arrowhead's: no answer's arc
}

// The lane of each arc, by where it starts: the x of its vertical stretch.
std::map<int, int> ArcLanes(const std::string &svg) {
  std::map<int, int> lanes;
  const std::regex arc("<path d=\"M\\d+,(\\d+) H(\\d+) V");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), arc); it != std::sregex_iterator();
       ++it)
    lanes[std::stoi((*it)[1])] = std::stoi((*it)[2]);
  return lanes;
}

// Arcs one inside the other: the inner one nearer the boxes, crossing none.
TEST(CheckerGraph, LaysAnArcInsideAnotherNearerTheBoxes) {
  CheckerStory story;
  story.Scenario(1, CheckerRecord("外", "bmp\\room.bmp", {3, 0, 0}) +
                        CheckerRecord("内", "S", {1, 0, 0}) + CheckerRecord("飛ばされる") +
                        CheckerRecord("内の先") + CheckerRecord("外の先"));
  std::map<int, int> lanes = ArcLanes(StoryGraphSvg(CheckStory(story.dir.path(), true)));
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_LT(lanes.rbegin()->second, lanes.begin()->second);
}

// Three pages that skip to one page: one lane, their arcs meeting at its arrow.
TEST(CheckerGraph, LaysTheArcsToOneBlockInOneLane) {
  CheckerStory story;
  story.Scenario(1, CheckerRecord("一", "bmp\\room.bmp", {4, 0, 0}) +
                        CheckerRecord("二", "S", {3, 0, 0}) + CheckerRecord("三", "S", {2, 0, 0}) +
                        CheckerRecord("四") + CheckerRecord("五") + CheckerRecord("六"));
  std::map<int, int> lanes = ArcLanes(StoryGraphSvg(CheckStory(story.dir.path(), true)));
  ASSERT_EQ(lanes.size(), 3u);
  EXPECT_EQ(lanes.begin()->second, lanes.rbegin()->second);
}

// A thousand choices whose second answers overlap the next one's by turns: two lanes.
TEST(CheckerGraph, LaysOverlappingArcsInTheLanesTheyNeed) {
  CheckerStory story;
  std::string file = CheckerRecord("はじめ", "bmp\\room.bmp");
  for (int choice = 0; choice < 1000; ++choice)
    file += CheckerRecord("一＾二", "S", {0, 1, 0}, 2);
  story.Scenario(1, file + CheckerRecord("おわり"));
  std::set<int> xs;
  std::map<int, int> lanes = ArcLanes(StoryGraphSvg(CheckStory(story.dir.path(), true)));
  for (auto [from, x] : lanes)
    xs.insert(x);
  EXPECT_EQ(lanes.size(), 1000u);
  EXPECT_EQ(xs.size(), 2u);
}

TEST(CheckerGraph, SaysWhyAFileHasNoBlocks) {
  CheckerStory story;
  story.Remove("txt/scn02.txt");
  story.Scenario(3, "");
  story.Scenario(4, CheckerRecord("一") + "二 S x 0 0 0 0 S E S 0\n");
  std::string svg = StoryGraphSvg(CheckStory(story.dir.path(), true));
  EXPECT_EQ(Count(svg, "txt\\scn02.txt: not found"), 1);
  EXPECT_EQ(Count(svg, "txt\\scn03.txt: no record"), 1);
  EXPECT_EQ(Count(svg, "txt\\scn04.txt: out of step"), 1);
  EXPECT_EQ(Count(svg, "<polyline"), 0); // no file with pages follows another
}

} // namespace
