/*
 * Draws and measures Shift_JIS text through the GDI calls on an in-memory 16-bit surface, then
 * checks the pixels. Draw and Extent each borrow the surface's context, select a font for one call
 * and put everything back, so a surface carries only pixels from one call to the next. The tests
 * look at the result through Ink, the bounds of whatever differs from the blue background, or
 * through single pixels. Tests that need another font, mode or argument run the same sequence by
 * hand.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/gdi/objects.h"
#include "support/case_name.h"
#include "support/sjis.h"
#include "unit/platform/gdi/text_pixels.h"

namespace {

// RGB565 blue. It differs from both black and white, so ink in either colour shows up against it.
constexpr uint16_t kBlue = 0x001F;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A positive height asks for the whole cell and a negative one for the em alone, so 25 and -23
// give the same glyph size. The caller owns the font and must delete it.
HFONT GameFont(int height = 25) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                     Sjis("ＭＳ　Ｐゴシック").c_str());
}

// Text drawn as the game draws it: a font of its own, selected into the surface's
// context for one call.
BOOL Draw(TestSurface &surface, int x, int y, const std::string &text, COLORREF color) {
  HDC dc = nullptr;
  surface->GetDC(&dc);
  HFONT font = GameFont();
  HGDIOBJ before = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  // The length goes along explicitly, so text with zero bytes in it arrives whole.
  BOOL drawn = TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
  // The old font goes back before the delete, so that the context is never left holding a deleted
  // object.
  SelectObject(dc, before);
  DeleteObject(font);
  surface->ReleaseDC(dc);
  return drawn;
}

SIZE Extent(TestSurface &surface, const std::string &text) {
  HDC dc = nullptr;
  surface->GetDC(&dc);
  HFONT font = GameFont();
  HGDIOBJ before = SelectObject(dc, font);
  // No real extent is negative, so a call that leaves the size unwritten can't pass for an empty
  // text.
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size));
  SelectObject(dc, before);
  DeleteObject(font);
  surface->ReleaseDC(dc);
  return size;
}

// The handle is a pointer to the FontObject itself, so the test can read the size and face that
// were chosen. Equal face pointers show that two fonts of different requests share one loaded
// face.
TEST(TextFont, GameFontIsIpaPGothicAtItsCellHeight) {
  HFONT font = GameFont();
  auto *object = static_cast<FontObject *>(font);
  ASSERT_EQ(object->kind, GdiObject::Kind::Font);
  ASSERT_NE(object->face, nullptr);
  EXPECT_EQ(object->pixelsPerEm, 23);
  HFONT em = GameFont(-23);
  EXPECT_EQ(static_cast<FontObject *>(em)->pixelsPerEm, 23);
  EXPECT_EQ(static_cast<FontObject *>(em)->face, object->face);
  DeleteObject(em);
  DeleteObject(font);
}

// Compares the count of live objects before and after, so objects that other code keeps alive
// don't matter.
TEST(TextFont, FontPerGlyphLeavesNoObjects) {
  int live = LiveGdiObjects();
  for (int i = 0; i < 100; ++i)
    DeleteObject(GameFont());
  EXPECT_EQ(LiveGdiObjects(), live);
}

// The cell is 25 pixels high, so ink from a top of 200 may reach 225, the bounds being exclusive
// at the right and bottom. The last check rules out a mere speck.
TEST(TextOut, GlyphSitsInItsCell) {
  TestSurface surface(kWidth, kHeight, kBlue);
  ASSERT_TRUE(Draw(surface, 100, 200, Sjis("あ"), 0xFFFFFF));
  RECT ink = surface.Ink(kBlue);
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.right, 125);
  EXPECT_GE(ink.top, 200);
  EXPECT_LE(ink.bottom, 225);
  EXPECT_GT(ink.bottom - ink.top, 12);
}

// H has no part below the baseline, so its exclusive lower bound is the baseline: 200 + 20 = 220.
TEST(TextOut, BaselineIsTwentyBelowTheTop) {
  TestSurface surface(kWidth, kHeight, kBlue);
  Draw(surface, 100, 200, "H", 0xFFFFFF);
  EXPECT_EQ(surface.Ink(kBlue).bottom, 220);
}

// The game's shadow: black one pixel down and right, then the colour on top.
TEST(TextOut, LaterTextCoversEarlierText) {
  TestSurface shadowOnly(kWidth, kHeight, kBlue);
  Draw(shadowOnly, 101, 101, Sjis("あ"), 0);
  TestSurface textOnly(kWidth, kHeight, kBlue);
  Draw(textOnly, 100, 100, Sjis("あ"), 0xFFFFFF);
  TestSurface both(kWidth, kHeight, kBlue);
  Draw(both, 101, 101, Sjis("あ"), 0);
  Draw(both, 100, 100, Sjis("あ"), 0xFFFFFF);
  // Counts shadow pixels left visible beside the text. Without it the test would also pass if the
  // shadow were never drawn.
  int shadowShown = 0;
  for (int y = 90; y < 140; ++y)
    for (int x = 90; x < 140; ++x) {
      // Only fully white and untouched pixels are compared. Blended edge pixels depend on what lay
      // beneath them, so they have no single expected value.
      if (textOnly.At(x, y) == 0xFFFF) {
        EXPECT_EQ(both.At(x, y), 0xFFFF) << x << "," << y;
      }
      if (textOnly.At(x, y) == kBlue) {
        EXPECT_EQ(both.At(x, y), shadowOnly.At(x, y)) << x << "," << y;
        shadowShown += shadowOnly.At(x, y) == 0;
      }
    }
  EXPECT_GT(shadowShown, 0);
}

// Drawing two characters in one call must give the same surface, pixel for pixel, as drawing the
// second by itself at the first one's measured width.
TEST(TextOut, NextGlyphStartsAtTheExtent) {
  TestSurface surface(kWidth, kHeight, kBlue);
  SIZE first = Extent(surface, Sjis("あ"));
  TestSurface together(kWidth, kHeight, kBlue);
  Draw(together, 50, 60, Sjis("あい"), 0xFFFFFF);
  TestSurface apart(kWidth, kHeight, kBlue);
  Draw(apart, 50, 60, Sjis("あ"), 0xFFFFFF);
  Draw(apart, 50 + first.cx, 60, Sjis("い"), 0xFFFFFF);
  EXPECT_EQ(together.Copy(), apart.Copy());
}

TEST(TextExtent, WidthAddsUpHeightIsTheCell) {
  TestSurface surface(16, 16, kBlue);
  SIZE one = Extent(surface, Sjis("あ"));
  EXPECT_GT(one.cx, 15);
  EXPECT_LE(one.cx, 25);
  EXPECT_EQ(one.cy, 25);
  SIZE two = Extent(surface, Sjis("ああ"));
  EXPECT_EQ(two.cx, 2 * one.cx);
  EXPECT_EQ(two.cy, 25);
  // An empty text has no width but still the height of the font's cell.
  SIZE none = Extent(surface, "");
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 25);
}

// Some nine thousand texts of two characters, each text's width the sum of its
// characters': the kept code points of short texts stay right however many there are.
TEST(TextExtent, ManyShortTextsKeepTheirOwnWidths) {
  // The surface can be tiny because measuring draws nothing on it.
  TestSurface surface(16, 16, kBlue);
  long width[128] = {};
  for (char c = '!'; c <= '~'; ++c)
    width[static_cast<int>(c)] = Extent(surface, std::string(1, c)).cx;
  // If all characters were equally wide, a width taken from the wrong text would go unnoticed.
  ASSERT_NE(width[static_cast<int>('i')], width[static_cast<int>('W')]);
  // There are 94 characters from ! to ~, so 94 * 94 = 8836 pairs. The second pass asks for each
  // pair again after all the others have been measured.
  for (int pass = 0; pass < 2; ++pass)
    for (char a = '!'; a <= '~'; ++a)
      for (char b = '!'; b <= '~'; ++b)
        ASSERT_EQ(Extent(surface, {a, b}).cx,
                  width[static_cast<int>(a)] + width[static_cast<int>(b)])
            << a << b << " in pass " << pass;
}

// A text position and whether any of the text should show there. GoogleTest finds PrintTo through
// the type and uses it to print the values.
struct Place {
  int x;
  int y;
  bool visible;
  friend void PrintTo(const Place &p, std::ostream *out) {
    *out << p.x << "," << p.y << (p.visible ? " visible" : " hidden");
  }
};

class TextOutClipping : public testing::TestWithParam<Place> {};

TEST_P(TextOutClipping, StaysInsideTheSurface) {
  TestSurface surface(kWidth, kHeight, kBlue);
  EXPECT_TRUE(Draw(surface, GetParam().x, GetParam().y, Sjis("■あ"), 0xFFFFFF));
  RECT ink = surface.Ink(kBlue);
  // With nothing drawn the right bound is INT_MIN, so the comparison is false and stands for
  // hidden.
  EXPECT_EQ(ink.right > ink.left, GetParam().visible);
}

// The hidden places just past an edge are exact: at y = -25 the 25-pixel cell covers rows -25 to
// -1, while at -15 it still reaches row 9. At INT_MAX - 10 the left edge fits in an int, but
// adding the text's width would overflow.
INSTANTIATE_TEST_SUITE_P(
    Edges, TextOutClipping,
    testing::Values(Place{-20, 300, true}, Place{785, 300, true}, Place{400, -15, true},
                    Place{400, 590, true}, Place{-10, -10, true}, Place{790, 590, true},
                    Place{-60, 300, false}, Place{800, 300, false}, Place{400, -25, false},
                    Place{400, 600, false}, Place{INT_MIN, INT_MIN, false},
                    Place{INT_MAX, INT_MAX, false}, Place{INT_MAX - 10, 300, false},
                    Place{INT_MIN, 300, false}),
    PrintedName());

// Malformed or unusual byte sequences: a lead byte with nothing after it, a lead byte with a bad
// second byte, zero bytes, and a long run. Drawing must succeed both well inside the surface and
// across its corner.
class TextOutOddBytes : public testing::TestWithParam<std::string> {};

TEST_P(TextOutOddBytes, DrawWithoutHarm) {
  TestSurface surface(kWidth, kHeight, kBlue);
  EXPECT_TRUE(Draw(surface, 10, 10, GetParam(), 0xFFFFFF));
  EXPECT_TRUE(Draw(surface, 790, 590, GetParam(), 0xFFFFFF));
}

// The zero bytes need the explicit length, since a string built from the bare literal would end at
// the first one. The names are in hex because GoogleTest allows only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Bytes, TextOutOddBytes,
                         testing::Values(std::string("\x81"), std::string("\x81\x20"),
                                         std::string("\xFF\xFE"), std::string("\x80\xA0\xFD"),
                                         std::string("\0\0", 2), std::string("\x82\xA0\x82"),
                                         std::string("\xF0\x40"), std::string(300, '\x88')),
                         [](const testing::TestParamInfo<std::string> &info) {
                           return HexName(info.param);
                         });

TEST(TextOut, WithoutAUsableCallRefuses) {
  TestSurface surface(kWidth, kHeight, kBlue);
  HDC dc = nullptr;
  surface->GetDC(&dc);
  EXPECT_FALSE(TextOutA(dc, 0, 0, "A", 1)); // no font selected
  HFONT font = GameFont();
  HGDIOBJ before = SelectObject(dc, font);
  EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOutA(dc, 0, 0, "A", -1));
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "A", 1));
  // A null text is fine when its length is zero, as nothing has to be read.
  EXPECT_TRUE(TextOutA(dc, 0, 0, nullptr, 0));
  SelectObject(dc, before);
  DeleteObject(font);
  surface->ReleaseDC(dc);
  // INT_MIN as the right bound means that no pixel changed, even after the call that succeeded.
  EXPECT_EQ(surface.Ink(kBlue).right, INT_MIN);
}

// What CreateFontA gives when no installed font has Japanese.
TEST(TextOut, FontWithoutAFaceDrawsNothing) {
  TestSurface surface(kWidth, kHeight, kBlue);
  HDC dc = nullptr;
  surface->GetDC(&dc);
  HFONT font = new FontObject(nullptr, 0);
  HGDIOBJ before = SelectObject(dc, font);
  // Opaque mode would paint a cell if there were one, so the untouched surface also shows that the
  // cell is empty.
  SetBkMode(dc, OPAQUE);
  EXPECT_TRUE(TextOutA(dc, 10, 10, "AB", 2));
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, "AB", 2, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  SelectObject(dc, before);
  DeleteObject(font);
  surface->ReleaseDC(dc);
  EXPECT_EQ(surface.Ink(kBlue).right, INT_MIN);
}

TEST(TextOut, OpaqueFillsTheCellWhite) {
  TestSurface surface(kWidth, kHeight, kBlue);
  HDC dc = nullptr;
  surface->GetDC(&dc);
  HFONT font = GameFont();
  HGDIOBJ before = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, 0);
  std::string text = Sjis("あ");
  SIZE size{};
  // The length counts bytes: 2 is one double-byte character.
  GetTextExtentPoint32A(dc, text.data(), 2, &size);
  TextOutA(dc, 30, 40, text.data(), 2);
  SelectObject(dc, before);
  DeleteObject(font);
  surface->ReleaseDC(dc);
  RECT ink = surface.Ink(kBlue);
  EXPECT_EQ(ink.left, 30);
  EXPECT_EQ(ink.top, 40);
  EXPECT_EQ(ink.right, 30 + size.cx);
  EXPECT_EQ(ink.bottom, 40 + size.cy);
  // The corner of the cell is background, not glyph. As the text is black, white here comes from
  // the opaque fill, and the bounds above cover the whole cell.
  EXPECT_EQ(surface.At(30, 40), 0xFFFF);
}

// A new context starts opaque with black text. An unknown mode such as 7 is answered with 0, the
// value for failure.
TEST(TextState, SettersReturnThePreviousValue) {
  DeviceContext dc;
  EXPECT_EQ(SetBkMode(&dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(&dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkMode(&dc, 7), 0);
  EXPECT_EQ(SetTextColor(&dc, 0x123456), 0u);
  EXPECT_EQ(SetTextColor(&dc, 0), 0x123456u);
}

} // namespace
