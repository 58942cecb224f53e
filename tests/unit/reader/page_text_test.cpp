/*
 * Checks how a page of Shift_JIS text is split into lines, counted in glyphs and reduced to the
 * answer chosen. The literals are UTF-8, so Sjis converts them on the way in and Utf8 on the way
 * out.
 */
#include <gtest/gtest.h>

#include "reader/page_text.h"
#include "support/sjis.h"

namespace {

std::vector<std::string> Utf8Lines(const std::string &utf8Page) {
  std::vector<std::string> lines;
  for (const std::string &line : PageLines(Sjis(utf8Page)))
    lines.push_back(Utf8(line));
  return lines;
}

TEST(ReaderPageText, LinesEndAtMarkersAndAfter24Glyphs) {
  EXPECT_EQ(Utf8Lines("あいう＊えお"), (std::vector<std::string>{"あいう", "えお"}));
  EXPECT_EQ(Utf8Lines("＠絵だけ"), std::vector<std::string>{"絵だけ"});
  EXPECT_EQ(Utf8Lines("はい＊いいえ＾"), (std::vector<std::string>{"はい", "いいえ"}));
  // 25 glyphs, one more than a line holds.
  const std::string long25 = "あいうえおかきくけこさしすせそたちつてとなにぬねの";
  EXPECT_EQ(Utf8Lines(long25),
            (std::vector<std::string>{"あいうえおかきくけこさしすせそたちつてとなにぬね", "の"}));
  EXPECT_EQ(Utf8Lines(""), std::vector<std::string>{""});
}

TEST(ReaderPageText, LinesAreTheMessageWindowsEvenWhereMarkersMeet) {
  // The second marker of a pair is kept as text. After a full line of 24 a marker ends one more
  // line, an empty one.
  EXPECT_EQ(Utf8Lines("一＊＊二"), (std::vector<std::string>{"一", "＊二"}));
  const std::string full = "あいうえおかきくけこさしすせそたちつてとなにぬね";
  EXPECT_EQ(Utf8Lines(full + "＾二"), (std::vector<std::string>{full, "", "二"}));
}

TEST(ReaderPageText, GlyphsCountWithoutMarkers) {
  EXPECT_EQ(GlyphCount(Sjis("あいう＊えお＾")), 5);
  EXPECT_EQ(GlyphCount(Sjis("＠")), 0);
  // Two bytes make a glyph: 64999 bytes are 32499 pairs and one byte over.
  EXPECT_EQ(GlyphCount(std::string(64999, 'a')), 32500) << "an odd last byte is a glyph";
}

TEST(ReaderPageText, AChoiceIsTheAnswerTaken) {
  const std::string page = Sjis("金魚すくい＊りんごあめ＊射的＾");
  // Answers count from 1; 0, or a number past the last answer, gives the page back unchanged.
  EXPECT_EQ(Utf8(AnswerText(page, 2)), "→りんごあめ");
  EXPECT_EQ(Utf8(AnswerText(page, 3)), "→射的");
  EXPECT_EQ(AnswerText(page, 0), page);
  EXPECT_EQ(AnswerText(page, 5), page);
}

} // namespace
