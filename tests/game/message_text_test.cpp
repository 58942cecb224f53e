#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "platform/gdi.h"
#include "scenario/message_text.h"
#include "support/sjis.h"
#include "support/story_fixture.h"

namespace {

// Differs from the white of the text and the black of its shadow, so any pixel touched by drawing
// can be told from the ground.
constexpr uint16_t kPaper = 0x001F;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;

// A glyph at its cell: column and line of the grid, bytes as drawn.
struct Cell {
  int column, line;
  std::string glyph;
};

// The four fields a marker can change, compared as one value.
struct Flags {
  int pictureOnly, pictureOnlySeen, choiceMode, skipMode;
  friend bool operator==(const Flags &, const Flags &) = default;
};

class MessageTextTest : public StoryTest {
protected:
  std::vector<uint16_t> BackBuffer() const {
    // Reads the surface as one run of 800 * 600 pixels, so a row has to be exactly 800 pixels
    // long.
    return {backBuffer->Pixels(), backBuffer->Pixels() + 800 * 600};
  }
  void ClearBackBuffer() { std::fill_n(backBuffer->Pixels(), 800 * 600, kPaper); }
  // The back buffer with the cells drawn one by one where the grid puts them.
  std::vector<uint16_t> Expected(const std::vector<Cell> &cells) {
    ClearBackBuffer();
    for (const Cell &cell : cells)
      DrawTextAt(78 + 26 * cell.column, cell.line == 0 ? 441 : 440 + 26 * cell.line,
                 cell.glyph.c_str());
    return BackBuffer();
  }
  // Lays out `text` (Shift-JIS) from a clean state with skip mode on.
  Flags Layout(const std::string &text) {
    // The text and its terminator have to fit into game.text. The longest one used is 24 * 12
    // two-byte glyphs, 576 bytes.
    std::copy(text.begin(), text.end(), game.text);
    game.text[text.size()] = '\0';
    game.pictureOnly = game.pictureOnlySeen = game.choiceMode = 0;
    // Starts at 1 because a choice marker switches it off, while the other three start at 0
    // because markers switch them on.
    game.skipMode = 1;
    ClearBackBuffer();
    LayoutMessageText();
    return {game.pictureOnly, game.pictureOnlySeen, game.choiceMode, game.skipMode};
  }
};

std::string Repeat(const std::string &utf8, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += utf8;
  return text;
}

// Fills one line from column 0; a full line is 24 glyphs.
std::vector<Cell> Row(const std::string &utf8, int count, int line) {
  std::vector<Cell> cells;
  for (int column = 0; column < count; ++column)
    cells.push_back({column, line, Sjis(utf8)});
  return cells;
}

std::vector<Cell> Join(std::vector<Cell> cells, const std::vector<Cell> &more) {
  cells.insert(cells.end(), more.begin(), more.end());
  return cells;
}

TEST_F(MessageTextTest, GlyphsTakeTheirCellsAndMarkersTheirEffects) {
  const Flags none{0, 0, 0, 1}, pictureOnly{1, 1, 0, 1}, choice{0, 0, 1, 0}, both{1, 1, 1, 0};
  const std::string a = Sjis("あ"), i = Sjis("い");
  struct Case {
    std::string text;
    std::vector<Cell> cells;
    Flags flags;
  } cases[] = {
      {"", {}, none},
      {Sjis(Repeat("あ", 24) + "い"), Join(Row("あ", 24, 0), {{0, 1, i}}), none},
      {Sjis(Repeat("あ", 24) + "＊い"), Join(Row("あ", 24, 0), {{0, 1, i}}), none},
      {Sjis(Repeat("あ", 24) + "＾い"), Join(Row("あ", 24, 0), {{0, 2, i}}), choice},
      {Sjis(Repeat("あ", 48) + "い"), Join(Join(Row("あ", 24, 0), Row("あ", 24, 1)), {{0, 2, i}}),
       none},
      {Sjis("あ＊＊い"), {{0, 0, a}, {0, 1, Sjis("＊")}, {1, 1, i}}, none},
      {Sjis("あ＠い"), {{0, 0, a}, {1, 0, i}}, pictureOnly},
      {Sjis("あ＊＠い"), {{0, 0, a}, {0, 1, i}}, pictureOnly},
      {Sjis("あ＊＾い"), {{0, 0, a}, {0, 2, i}}, choice},
      {Sjis("あ＠＾い"), {{0, 0, a}, {0, 1, i}}, both},
      {Sjis("あ＊＠＾い"), {{0, 0, a}, {0, 2, i}}, both},
      {Sjis("あ＠＊い"), {{0, 0, a}, {1, 0, Sjis("＊")}, {2, 0, i}}, pictureOnly},
      {Sjis("あ＾＊い"), {{0, 0, a}, {0, 1, Sjis("＊")}, {1, 1, i}}, choice},
      {Sjis("あ＠＠い"), {{0, 0, a}, {1, 0, Sjis("＠")}, {2, 0, i}}, pictureOnly},
      {Sjis("あ＾＠い"), {{0, 0, a}, {0, 1, Sjis("＠")}, {1, 1, i}}, choice},
      {Sjis("あ＾＾い"), {{0, 0, a}, {0, 1, Sjis("＾")}, {1, 1, i}}, choice},
      {Sjis("あ＊"), {{0, 0, a}}, none},
      {a + "x", {{0, 0, a}, {1, 0, "x"}}, none},
      {"xy" + a, {{0, 0, "xy"}, {1, 0, a}}, none},
      {Sjis("x＊") + i, {{0, 0, "x\x81"}, {1, 0, "\x96\x82"}, {2, 0, "\xA2"}}, none},
      {Sjis("x＊y") + i, {{0, 0, "x\x81"}, {1, 0, "\x96y"}, {2, 0, i}}, none},
  };
  for (const auto &c : cases) {
    std::vector<uint16_t> expected = Expected(c.cells);
    Flags flags = Layout(c.text);
    EXPECT_TRUE(BackBuffer() == expected) << Utf8(c.text);
    EXPECT_EQ(flags, c.flags) << Utf8(c.text);
  }
}

// The 49 glyphs make two full lines and one glyph more. The coordinates are written out here, so
// the check doesn't lean on the formula in Expected.
TEST_F(MessageTextTest, TheGridStartsOnePixelLowAndWraps) {
  Layout(Sjis(Repeat("■", 49)));
  std::vector<uint16_t> laidOut = BackBuffer();
  ClearBackBuffer();
  for (int column = 0; column < 24; ++column)
    DrawTextAt(78 + 26 * column, 441, Sjis("■").c_str());
  for (int column = 0; column < 24; ++column)
    DrawTextAt(78 + 26 * column, 466, Sjis("■").c_str());
  DrawTextAt(78, 492, Sjis("■").c_str());
  EXPECT_TRUE(BackBuffer() == laidOut);
}

TEST_F(MessageTextTest, LinesBelowTheBackBufferAreClipped) {
  std::string text = Sjis(Repeat("■", 24 * 12));
  Layout(text);
  EXPECT_NE(backBuffer->Pixels()[599 * 800 + 90], kPaper) << "line 6 reaches the last row";
}

// The text has both markers, so all four flags change although the buffer stays plain.
TEST_F(MessageTextTest, OutsideStageZeroMarkersActButNothingIsDrawn) {
  game.stage = 1;
  Flags flags = Layout(Sjis("あ＠い＾う"));
  EXPECT_EQ(flags, (Flags{1, 1, 1, 0}));
  std::vector<uint16_t> blank(800 * 600, kPaper);
  EXPECT_TRUE(BackBuffer() == blank);
}

TEST_F(MessageTextTest, DrawGlyphPlacesTheGlyphFromTheTextOrigin) {
  StoreName(game.glyph, Sjis("■").c_str());
  ClearBackBuffer();
  DrawTextAt(78 + 5, 440 + 7, Sjis("■").c_str());
  std::vector<uint16_t> expected = BackBuffer();
  ClearBackBuffer();
  EXPECT_EQ(DrawGlyph(5, 7), 1);
  EXPECT_TRUE(BackBuffer() == expected);
}

TEST_F(MessageTextTest, TextIsWhiteOverABlackShadowOnePixelDownAndRight) {
  ClearBackBuffer();
  DrawTextAt(100, 100, Sjis("■").c_str());
  const uint16_t *pixels = backBuffer->Pixels();
  auto at = [&](int x, int y) { return pixels[y * 800 + x]; };
  // Starts inside out, so the first white pixel sets all four sides. Right and bottom lie one past
  // the last white pixel. If no white is found, left stays at 800 and right at 0, and the
  // assertion below stops the test.
  RECT solid{800, 600, 0, 0};
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (at(x, y) == kWhite)
        solid = {std::min<LONG>(solid.left, x), std::min<LONG>(solid.top, y),
                 std::max<LONG>(solid.right, x + 1), std::max<LONG>(solid.bottom, y + 1)};
  ASSERT_LT(solid.left, solid.right);
  EXPECT_GE(solid.left, 100);
  EXPECT_GE(solid.top, 100);
  EXPECT_LE(solid.right, 126);
  EXPECT_LE(solid.bottom, 126);
  EXPECT_GE(solid.bottom - solid.top, 15) << "a glyph of a 25-pixel cell";
  int midX = (solid.left + solid.right) / 2, midY = (solid.top + solid.bottom) / 2;
  // As bottom is exclusive, this is the first row under the white, which only the shadow can have
  // coloured.
  EXPECT_EQ(at(midX, solid.bottom), kBlack) << "the shadow's row below";
  EXPECT_NE(at(solid.right + 1, midY), kPaper) << "the shadow's edge on the right";
  EXPECT_EQ(at(midX, solid.top - 1), kPaper) << "no shadow above";
  EXPECT_EQ(at(solid.left - 2, midY), kPaper) << "no shadow on the left";
}

// A surface lends out one device context at a time, so a successful GetDC proves that DrawTextAt
// gave its own back. While the test holds the context, DrawTextAt can't get one: it draws nothing
// and leaves no font behind, and the one extra object is the context held here.
TEST_F(MessageTextTest, DrawingGivesBackItsFontAndContext) {
  int objects = LiveGdiObjects();
  DrawTextAt(100, 100, Sjis("あ").c_str());
  EXPECT_EQ(LiveGdiObjects(), objects);
  HDC context = nullptr;
  ASSERT_EQ(backBuffer->GetDC(&context), DD_OK) << "the context was released";
  ClearBackBuffer();
  std::vector<uint16_t> blank = BackBuffer();
  DrawTextAt(100, 100, Sjis("あ").c_str());
  EXPECT_TRUE(BackBuffer() == blank) << "without the context the glyph is left out";
  EXPECT_EQ(LiveGdiObjects(), objects + 1);
  backBuffer->ReleaseDC(context);
  EXPECT_EQ(LiveGdiObjects(), objects);
}

} // namespace
