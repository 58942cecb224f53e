#include <gtest/gtest.h>

#include "checker/page_layout.h"
#include "support/sjis.h"

namespace {

std::string Glyphs(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "あ";
  return text;
}

struct LayoutCase {
  std::string text; // UTF-8
  std::vector<bool> filled;
  bool choice = false;
  bool pictureOnly = false;
};

TEST(CheckerPageLayout, WalksTheTextAsTheGameLaysItOut) {
  const LayoutCase cases[] = {
      {"", {}},
      {"あ", {true}},
      {Glyphs(24), {true}},
      {Glyphs(25), {true, true}},
      {"一＊二", {true, true}},
      {"一＊", {true}},
      {"一＊＊二", {true, true}}, // the second break is drawn as a glyph
      {Glyphs(24) + "＊二", {true, true}},
      {Glyphs(24) + "＾二", {true, false, true}, true},
      {"はい＾いいえ", {true, true}, true},
      {"＾はい", {false, true}, true},
      {"＾＾はい", {false, true}, true}, // the second choice marker is a glyph
      {"＠絵", {true}, false, true},
      {"＊＠＾答", {false, false, true}, true, true},
      {"＾＠答", {false, true}, true}, // the picture-only marker after it is a glyph
  };
  for (const LayoutCase &c : cases) {
    PageLayout page = LayOutPage(Sjis(c.text));
    EXPECT_EQ(page.filled, c.filled) << c.text;
    EXPECT_EQ(page.choice, c.choice) << c.text;
    EXPECT_EQ(page.pictureOnly, c.pictureOnly) << c.text;
  }
}

TEST(CheckerPageLayout, PairsBytesWhateverTheCharactersAre) {
  // An odd run of single-byte characters splits the marker after it across two cells.
  EXPECT_FALSE(LayOutPage(Sjis("a＾はい")).choice);
  EXPECT_TRUE(LayOutPage(Sjis("ab＾はい")).choice);
  // The game's text ends at a zero byte.
  EXPECT_FALSE(LayOutPage(Sjis("はい") + std::string(1, '\0') + Sjis("＾")).choice);
}

} // namespace
