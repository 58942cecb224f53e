/*
 * Checks how WalkPage splits a Shift-JIS page into glyphs, passing each to a callback with its
 * line, piece and column, and returns the marks it found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/page_walk.h"
#include "support/sjis.h"

namespace {

// Each glyph as "line.piece:glyph", in UTF-8.
std::vector<std::string> Walked(const std::string &utf8) {
  std::vector<std::string> glyphs;
  WalkPage(Sjis(utf8), [&](const PageGlyph &glyph) {
    glyphs.push_back(std::to_string(glyph.line) + "." + std::to_string(glyph.piece) + ":" +
                     Utf8(std::string(glyph.bytes)));
  });
  return glyphs;
}

TEST(StoryPageWalk, LinesCountWrapsAndMarkersPiecesOnlyMarkers) {
  const std::string full = "あいうえおかきくけこさしすせそたちつてとなにぬね";
  const std::vector<std::string> walked = Walked(full + "の＊は＾い");
  ASSERT_EQ(walked.size(), 27u);
  EXPECT_EQ(walked[23], "0.0:ね");
  EXPECT_EQ(walked[24], "1.0:の");
  EXPECT_EQ(walked[25], "2.1:は");
  EXPECT_EQ(walked[26], "3.2:い");
}

TEST(StoryPageWalk, AMarkerRightAfterAnotherIsAGlyph) {
  // The first ＊ is taken as a marker and the second is drawn, in column 0 of the new line.
  EXPECT_EQ(Walked("一＊＊二"), (std::vector<std::string>{"0.0:一", "1.1:＊", "1.1:二"}));
  EXPECT_EQ(Walked("＠＊"), std::vector<std::string>{"0.0:＊"});
}

TEST(StoryPageWalk, TellsEachGlyphsCellOnItsLine) {
  const std::string full = "あいうえおかきくけこさしすせそたちつてとなにぬね";
  std::vector<int> columns;
  WalkPage(Sjis("一＊＊二" + full + "の"),
           [&](const PageGlyph &glyph) { columns.push_back(glyph.column); });
  // 一, the drawn ＊ and 二 come before `full`, whose 22nd character, at index 24, fills column 23.
  // Index 25 starts the next line.
  ASSERT_EQ(columns.size(), 28u);
  EXPECT_EQ((std::vector<int>{columns[0], columns[1], columns[2], columns[24], columns[25]}),
            (std::vector<int>{0, 0, 1, 23, 0}));
}

TEST(StoryPageWalk, TellsTheMarkersTakenUp) {
  const PageMarks marks = WalkPage(Sjis("＠絵＾答"), [](const PageGlyph &) {});
  EXPECT_TRUE(marks.pictureOnly);
  EXPECT_TRUE(marks.choice);
  EXPECT_FALSE(WalkPage(Sjis("絵"), [](const PageGlyph &) {}).pictureOnly);
}

} // namespace
