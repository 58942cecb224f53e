/*
 * Draws text with the IPAPGothic face into plain 16-bit canvases and checks its size, placement,
 * advance, antialiasing, colour and clipping. The fixture finds and opens the font before each
 * test, and the metrics expected here belong to that font at 23 pixels per em. Placement is read
 * from the box of pixels that differ from the background; clipping is checked by comparing a small
 * canvas with the middle of a larger one.
 */
#include <climits>
#include <iomanip>

#include <gtest/gtest.h>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_matching.h"
#include "support/case_name.h"
#include "unit/platform/gdi/text_pixels.h"

namespace {

constexpr uint16_t kBlue = 0x001F;

class FontFaceTest : public testing::Test {
protected:
  void SetUp() override {
    std::optional<FontFile> file = MatchFontFile("IPAPGothic");
    ASSERT_TRUE(file);
    // The matcher can answer with another family when it lacks the one asked for, and the numbers
    // below hold for this one only.
    ASSERT_EQ(file->family, "IPAPGothic");
    face = FontFace::Open(file->path, file->index);
    ASSERT_TRUE(face);
  }
  std::unique_ptr<FontFace> face;
};

// A cell of 25 pixels is the ascent of 20 plus the descent of 5 that this font has at 23 pixels
// per em; -23 asks for that em directly.
TEST_F(FontFaceTest, PositiveHeightIsTheCellNegativeTheEm) {
  EXPECT_EQ(face->PixelsPerEm(25), 23);
  EXPECT_EQ(face->PixelsPerEm(-23), 23);
  EXPECT_EQ(face->Ascent(23), 20);
  EXPECT_EQ(face->Descent(23), 5);
}

TEST_F(FontFaceTest, WildHeightsGiveADrawableSize) {
  // INT_MIN has no positive counterpart in an int, so a plain negation of it would overflow.
  for (int height : {0, 1, -1, INT_MAX, INT_MIN}) {
    int pixelsPerEm = face->PixelsPerEm(height);
    EXPECT_GE(pixelsPerEm, 1) << height;
    EXPECT_LE(pixelsPerEm, 2048) << height;
  }
}

// A letter standing on the baseline ends on the row above it.
TEST_F(FontFaceTest, BaselineIsAscentBelowTheTop) {
  Canvas canvas(60, 40, kBlue);
  face->Draw(canvas.Target(), 23, 10, 7, U"H", 0xFFFFFF);
  RECT ink = InkBox(canvas.pixels.data(), canvas.width, canvas.height, kBlue);
  // The bottom of the box is exclusive: the baseline is at 7 + 20 = 27 and the last inked row is
  // 26.
  EXPECT_EQ(ink.bottom, 7 + 20);
  EXPECT_GE(ink.top, 7);
}

TEST_F(FontFaceTest, GlyphsFollowEachOtherByTheirAdvance) {
  Canvas together(80, 30, kBlue);
  face->Draw(together.Target(), 23, 3, 2, U"あい", 0xFFFFFF);
  Canvas apart(80, 30, kBlue);
  face->Draw(apart.Target(), 23, 3, 2, U"あ", 0xFFFFFF);
  face->Draw(apart.Target(), 23, 3 + face->Advance(23, U"あ"), 2, U"い", 0xFFFFFF);
  EXPECT_EQ(together.pixels, apart.pixels);
  EXPECT_EQ(face->Advance(23, U"あい"), face->Advance(23, U"あ") + face->Advance(23, U"い"));
}

// White on black: each channel is the coverage, so the 565 channels agree, and the edges
// are shades of grey.
TEST_F(FontFaceTest, CoverageIsGreyAntialiasing) {
  Canvas canvas(40, 30, 0);
  face->Draw(canvas.Target(), 23, 2, 2, U"あ", 0xFFFFFF);
  int greys = 0;
  for (uint16_t pixel : canvas.pixels) {
    int red = pixel >> 11, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
    EXPECT_EQ(red, blue);
    // Green has one bit more than the others: coverage 200 gives red 25 and green 50, and 50 >> 1
    // is 25 again.
    EXPECT_EQ(green >> 1, red);
    greys += pixel != 0 && pixel != 0xFFFF;
  }
  EXPECT_GT(greys, 0);
}

struct Colour {
  // Red is the low byte of a COLORREF but the top five bits of the pixel, so 0x0000FF is expected
  // as 0xF800.
  COLORREF color;
  uint16_t pixel;
  friend void PrintTo(const Colour &c, std::ostream *out) {
    *out << std::hex << std::uppercase << std::setfill('0') << "0x" << std::setw(6) << c.color
         << " as 0x" << std::setw(4) << c.pixel;
  }
};

class FontFaceColour : public FontFaceTest, public testing::WithParamInterface<Colour> {};

// Inside a filled square the ink covers the pixel wholly: it is the text colour.
TEST_P(FontFaceColour, FullCoverageIsTheTextColour) {
  // Differs from every text colour below, black included, so InkBox can find the square.
  constexpr uint16_t kDarkGrey = 0x4208;
  Canvas canvas(40, 30, kDarkGrey);
  face->Draw(canvas.Target(), 23, 2, 2, U"■", GetParam().color);
  RECT ink = InkBox(canvas.pixels.data(), canvas.width, canvas.height, kDarkGrey);
  ASSERT_GT(ink.right - ink.left, 8);
  EXPECT_EQ(canvas.At((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(Colours, FontFaceColour,
                         testing::Values(Colour{0xFFFFFF, 0xFFFF}, Colour{0x000000, 0x0000},
                                         Colour{0x0000FF, 0xF800}, Colour{0x00FF00, 0x07E0},
                                         Colour{0xFF0000, 0x001F}, Colour{0x808080, 0x8410}),
                         PrintedName());

struct Position {
  long long x;
  long long y;
  friend void PrintTo(const Position &p, std::ostream *out) { *out << p.x << "," << p.y; }
};

class FontFaceClipping : public FontFaceTest, public testing::WithParamInterface<Position> {};

// Clipped text is the same as the part of unclipped text that falls on the target.
TEST_P(FontFaceClipping, DrawsTheVisiblePartOnly) {
  // More than the farthest offset to the left or top: x = -60 becomes 20, so the text starts
  // inside the large canvas for every position.
  constexpr int kMargin = 80;
  Canvas small(40, 30, kBlue);
  face->Draw(small.Target(), 23, GetParam().x, GetParam().y, U"あ■", 0xFFFFFF);
  Canvas large(40 + 2 * kMargin, 30 + 2 * kMargin, kBlue);
  face->Draw(large.Target(), 23, GetParam().x + kMargin, GetParam().y + kMargin, U"あ■", 0xFFFFFF);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      ASSERT_EQ(small.At(x, y), large.At(x + kMargin, y + kMargin)) << x << "," << y;
}

// The last four positions put the text wholly past the left, right, top and bottom edge: a line is
// 25 rows high, so from y = -28 it ends above row -3.
INSTANTIATE_TEST_SUITE_P(Edges, FontFaceClipping,
                         testing::Values(Position{5, 3}, Position{-12, 3}, Position{25, 3},
                                         Position{5, -14}, Position{5, 18}, Position{-30, -20},
                                         Position{30, 20}, Position{-60, 3}, Position{41, 3},
                                         Position{5, -28}, Position{5, 31}),
                         PrintedName());

TEST_F(FontFaceTest, FarOutsideDrawsNothing) {
  // The last position is far outside an int, while a quarter of the long long range leaves room to
  // add glyph offsets without overflow.
  for (Position at : {Position{INT_MIN, 0}, Position{INT_MAX, 0}, Position{0, INT_MIN},
                      Position{0, INT_MAX}, Position{LLONG_MIN / 4, LLONG_MAX / 4}}) {
    Canvas canvas(40, 30, kBlue);
    face->Draw(canvas.Target(), 23, at.x, at.y, U"あ■", 0xFFFFFF);
    EXPECT_EQ(canvas.pixels, Canvas(40, 30, kBlue).pixels) << at.x << "," << at.y;
  }
}

TEST_F(FontFaceTest, MissingCharactersAreSafe) {
  Canvas canvas(40, 30, kBlue);
  // Built from a list, so the zero in the middle stays part of the text instead of ending it. The
  // last two values lie beyond the end of Unicode. No pixel is compared: the test asks only that
  // Draw returns.
  face->Draw(canvas.Target(), 23, 2, 2, std::u32string{0xFFFD, 0, 0x10FFFF, 0x110000, 0xFFFFFFFF},
             0xFFFFFF);
  SUCCEED();
}

} // namespace
