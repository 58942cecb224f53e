/*
 * Runs Blt on small surfaces and compares the whole destination with pixels that were either
 * written out by hand or computed by a plain formula. A display object owns the DirectDraw object
 * and the surfaces; grids are copied into surfaces before a blit and read back after it. One table
 * covers rectangles, keys and refused calls, a second the bounds of the colour key, a third uneven
 * scaling, and a last test an overlapping copy within one surface.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "support/case_name.h"
#include "support/surface_descs.h"

namespace {

using Grid = std::vector<std::vector<uint16_t>>;

// Owns the DirectDraw object and the surfaces made through it, so the surface pointers it hands
// out are good only while it lives.
class Display {
public:
  Display() {
    void *object = nullptr;
    EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    directDraw_ = static_cast<IDirectDraw7 *>(object);
  }
  // The surfaces go first, as they were made from the DirectDraw object released after them.
  ~Display() {
    surfaces_.ReleaseAll();
    directDraw_->Release();
  }
  // Takes the width from the first row, so the grid needs at least one row and all its rows must
  // be equally long. Pixels are stored row after row with no padding between rows.
  IDirectDrawSurface7 *Picture(const Grid &rows) {
    IDirectDrawSurface7 *surface =
        Picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x)
        surface->Pixels()[y * rows[y].size() + x] = rows[y][x];
    return surface;
  }
  IDirectDrawSurface7 *Picture(int width, int height) {
    return surfaces_.Make(directDraw_, width, height);
  }

private:
  IDirectDraw7 *directDraw_ = nullptr;
  PictureSurfaces surfaces_;
};

// Copies the pixels out, so the result can be compared whole and doesn't change with later blits.
Grid Contents(const IDirectDrawSurface7 &surface) {
  Grid rows(surface.Height(), std::vector<uint16_t>(surface.Width()));
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      rows[y][x] = surface.Pixels()[y * surface.Width() + x];
  return rows;
}

const Grid kSource = {{1, 2, 3, 4}, {5, 6, 7, 8}};
const Grid kBlank = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};

// One call of Blt from kSource to a blank destination. A rectangle left empty is passed as a null
// pointer, which stands for the whole surface.
struct BltCase {
  const char *name;
  std::optional<RECT> dest;
  std::optional<RECT> source;
  std::optional<DDCOLORKEY> key; // set on the source
  DWORD flags;
  HRESULT result;
  // Compared for refused calls too: those rows expect kBlank, since a blit that fails must not
  // have drawn part of its picture.
  Grid expected; // the 6 x 4 destination afterwards
  friend void PrintTo(const BltCase &c, std::ostream *out) { *out << c.name; }
};

class BltTable : public testing::TestWithParam<BltCase> {};

TEST_P(BltTable, DrawsExpectedPixels) {
  const BltCase &c = GetParam();
  Display display;
  IDirectDrawSurface7 *dest = display.Picture(kBlank);
  IDirectDrawSurface7 *source = display.Picture(kSource);
  if (c.key) {
    // A copy, because the parameter is const and SetColorKey takes a pointer to a key that isn't.
    DDCOLORKEY key = *c.key;
    ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  }
  // These locals only give Blt something to point at; the zero rectangle that fills in for a
  // missing one is never passed.
  RECT destRect = c.dest.value_or(RECT{});
  RECT sourceRect = c.source.value_or(RECT{});
  EXPECT_EQ(dest->Blt(c.dest ? &destRect : nullptr, source, c.source ? &sourceRect : nullptr,
                      c.flags, nullptr),
            c.result);
  EXPECT_EQ(Contents(*dest), c.expected);
}

constexpr DWORD kOpaque = DDBLT_WAIT;
// The key set on the source takes effect only with this flag. The flag without a key is an error
// and the key without the flag is ignored; the table has a row for each.
constexpr DWORD kKeyed = DDBLT_WAIT | DDBLT_KEYSRC;

// Scaled rows follow from x * source width / destination width, rounded down. From 4 to 6 pixels,
// columns 0 to 5 read source columns 0, 0, 1, 2, 2, 3, so 1 2 3 4 becomes 1 1 2 3 3 4. Rectangles
// leave out their right and bottom edges, so one with left equal to right is empty and refused.
// One that reaches outside its surface is refused as well, not clipped.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, BltTable,
    testing::Values(
        BltCase{"WholeSourceAtOffset",
                RECT{1, 1, 5, 3},
                std::nullopt,
                std::nullopt,
                kOpaque,
                DD_OK,
                {{0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 0}, {0, 5, 6, 7, 8, 0}, {0, 0, 0, 0, 0, 0}}},
        BltCase{"NullDestinationIsWholeTarget",
                std::nullopt,
                std::nullopt,
                std::nullopt,
                kOpaque,
                DD_OK,
                {{1, 1, 2, 3, 3, 4}, {1, 1, 2, 3, 3, 4}, {5, 5, 6, 7, 7, 8}, {5, 5, 6, 7, 7, 8}}},
        BltCase{"ScaledDown",
                RECT{0, 0, 2, 1},
                std::nullopt,
                std::nullopt,
                kOpaque,
                DD_OK,
                {{1, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        BltCase{"SourceRectangle",
                RECT{2, 1, 4, 3},
                RECT{1, 0, 3, 2},
                std::nullopt,
                kOpaque,
                DD_OK,
                {{0, 0, 0, 0, 0, 0}, {0, 0, 2, 3, 0, 0}, {0, 0, 6, 7, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        BltCase{"SourceRectangleScaled",
                RECT{0, 0, 3, 4},
                RECT{2, 1, 4, 2},
                std::nullopt,
                kOpaque,
                DD_OK,
                {{7, 7, 8, 0, 0, 0}, {7, 7, 8, 0, 0, 0}, {7, 7, 8, 0, 0, 0}, {7, 7, 8, 0, 0, 0}}},
        BltCase{"KeyLeavesOutOneValue",
                RECT{0, 0, 4, 2},
                std::nullopt,
                DDCOLORKEY{6, 6},
                kKeyed,
                DD_OK,
                {{1, 2, 3, 4, 0, 0}, {5, 0, 7, 8, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        BltCase{"KeyRangeLowToHigh",
                RECT{0, 0, 4, 2},
                std::nullopt,
                DDCOLORKEY{2, 7},
                kKeyed,
                DD_OK,
                {{1, 0, 0, 0, 0, 0}, {0, 0, 0, 8, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        BltCase{"KeyedAndScaled",
                std::nullopt,
                std::nullopt,
                DDCOLORKEY{1, 2},
                kKeyed,
                DD_OK,
                {{0, 0, 0, 3, 3, 4}, {0, 0, 0, 3, 3, 4}, {5, 5, 6, 7, 7, 8}, {5, 5, 6, 7, 7, 8}}},
        BltCase{"KeyIgnoredWithoutFlag",
                RECT{0, 0, 4, 2},
                std::nullopt,
                DDCOLORKEY{6, 6},
                kOpaque,
                DD_OK,
                {{1, 2, 3, 4, 0, 0}, {5, 6, 7, 8, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        BltCase{"KeyFlagWithoutKey", RECT{0, 0, 4, 2}, std::nullopt, std::nullopt, kKeyed,
                DDERR_NOCOLORKEY, kBlank},
        BltCase{"EmptyDestination", RECT{2, 1, 2, 3}, std::nullopt, std::nullopt, kOpaque,
                DDERR_INVALIDRECT, kBlank},
        BltCase{"InvertedDestination", RECT{4, 0, 0, 2}, std::nullopt, std::nullopt, kOpaque,
                DDERR_INVALIDRECT, kBlank},
        BltCase{"DestinationPartlyOutsideRight", RECT{4, 2, 8, 4}, std::nullopt, std::nullopt,
                kOpaque, DDERR_INVALIDRECT, kBlank},
        BltCase{"DestinationPartlyOutsideTop", RECT{0, -1, 4, 1}, std::nullopt, std::nullopt,
                kOpaque, DDERR_INVALIDRECT, kBlank},
        BltCase{"DestinationWhollyOutside", RECT{10, 10, 14, 12}, std::nullopt, std::nullopt,
                kOpaque, DDERR_INVALIDRECT, kBlank},
        BltCase{"SourceRectangleOutside", RECT{0, 0, 3, 2}, RECT{2, 0, 5, 2}, std::nullopt, kOpaque,
                DDERR_INVALIDRECT, kBlank},
        BltCase{"SourceRectangleEmpty", RECT{0, 0, 3, 2}, RECT{1, 1, 1, 2}, std::nullopt, kOpaque,
                DDERR_INVALIDRECT, kBlank}),
    [](const testing::TestParamInfo<BltCase> &info) { return std::string(info.param.name); });

// Rows long enough for the eight-pixel steps and a tail, with pixel values at and around
// the key bounds, including the top of the range where a signed compare would go wrong.
struct KeyRangeCase {
  // Both bounds belong to the range. They are wider than a 16-bit pixel: with 0x1FFFF as the upper
  // one, all pixels from 0x8000 up are hidden.
  DWORD low;
  DWORD high;
  friend void PrintTo(const KeyRangeCase &c, std::ostream *out) {
    *out << std::hex << c.low << ".." << c.high;
  }
};

class KeyRangeTable : public testing::TestWithParam<KeyRangeCase> {};

// Blits the same source once at its own size and once doubled. Each drawn pixel must be the source
// value, or the old destination value where the key hides it.
TEST_P(KeyRangeTable, HidesExactlyTheRange) {
  const std::vector<uint16_t> values = {0,      1,      0x33,   0x34,   0x35,   0x7FFE, 0x7FFF,
                                        0x8000, 0x8001, 0x8002, 0xFFEF, 0xFFF0, 0xFFFE, 0xFFFF};
  // Two groups of eight and a tail of three; doubled, the row is 38 pixels, four groups and a tail
  // of six.
  constexpr int kWidth = 19;
  // Not among the source values, so a pixel that was left alone can't be mistaken for one that was
  // copied.
  constexpr uint16_t kUnder = 0xABCD;
  Grid source(3, std::vector<uint16_t>(kWidth));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < kWidth; ++x)
      source[y][x] = values[(x + 5 * y) % values.size()];
  for (const bool scaled : {false, true}) {
    Display display;
    IDirectDrawSurface7 *from = display.Picture(source);
    IDirectDrawSurface7 *to = display.Picture(Grid(6, std::vector<uint16_t>(2 * kWidth, kUnder)));
    DDCOLORKEY key{GetParam().low, GetParam().high};
    from->SetColorKey(DDCKEY_SRCBLT, &key);
    RECT dest{0, 0, scaled ? 2 * kWidth : kWidth, scaled ? 6 : 3};
    ASSERT_EQ(to->Blt(&dest, from, nullptr, kKeyed, nullptr), DD_OK);
    const Grid result = Contents(*to);
    for (int y = 0; y < dest.bottom; ++y)
      for (int x = 0; x < dest.right; ++x) {
        const uint16_t p = scaled ? source[y / 2][x / 2] : source[y][x];
        // The comparison is unsigned and in 32 bits, so 0x8000 counts as above 0x7FFF.
        const bool hidden = key.dwColorSpaceLowValue <= p && p <= key.dwColorSpaceHighValue;
        ASSERT_EQ(result[y][x], hidden ? kUnder : p)
            << "scaled " << scaled << " at " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, KeyRangeTable,
                         testing::Values(KeyRangeCase{0, 0}, KeyRangeCase{0x34, 0x34},
                                         KeyRangeCase{0x7FFF, 0x8001}, KeyRangeCase{0xFFF0, 0xFFFF},
                                         KeyRangeCase{0, 0xFFFF}, KeyRangeCase{0x8000, 0x1FFFF}),
                         [](const testing::TestParamInfo<KeyRangeCase> &info) {
                           // The bounds appear in decimal: 0x34 to 0x34 is named Keys52To52.
                           return std::string("Keys")
                               .append(std::to_string(info.param.low))
                               .append("To")
                               .append(std::to_string(info.param.high));
                         });

// Nearest-neighbour scaling at sizes where the steps are uneven, up and down, with rows
// that end inside a group of pixels. Each source pixel holds its column and its row (mod
// 64); keyed, the pixels 1 to 0x7FFF (about half the rows) leave the destination as it was.
struct ScaleCase {
  int sourceWidth;
  int sourceHeight;
  int destWidth;
  int destHeight;
  friend void PrintTo(const ScaleCase &c, std::ostream *out) {
    *out << c.sourceWidth << "x" << c.sourceHeight << " to " << c.destWidth << "x" << c.destHeight;
  }
};

class ScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, TakesTheNearestSourcePixelBelow) {
  const ScaleCase &c = GetParam();
  Grid source(c.sourceHeight, std::vector<uint16_t>(c.sourceWidth));
  for (int y = 0; y < c.sourceHeight; ++y)
    for (int x = 0; x < c.sourceWidth; ++x)
      source[y][x] = static_cast<uint16_t>((y % 64) << 10 | x);
  // Would need column 1023 to occur in the source, and the widest one has 700 columns.
  constexpr uint16_t kUnder = 0xFFFF;
  for (const bool keyed : {false, true}) {
    Display display;
    IDirectDrawSurface7 *from = display.Picture(source);
    IDirectDrawSurface7 *to =
        display.Picture(Grid(c.destHeight, std::vector<uint16_t>(c.destWidth, kUnder)));
    DDCOLORKEY key{1, 0x7FFF};
    if (keyed)
      from->SetColorKey(DDCKEY_SRCBLT, &key);
    ASSERT_EQ(to->Blt(nullptr, from, nullptr, keyed ? kKeyed : kOpaque, nullptr), DD_OK);
    const Grid result = Contents(*to);
    for (int y = 0; y < c.destHeight; ++y)
      for (int x = 0; x < c.destWidth; ++x) {
        // Multiplies before dividing, so the fraction is dropped just once. From 3 columns to 37,
        // column 12 reads 36 / 37 = 0 and column 13 reads 39 / 37 = 1; from 37 to 3, columns 0, 1
        // and 2 read 0, 12 and 24.
        const uint16_t p = source[int64_t{y} * c.sourceHeight / c.destHeight]
                                 [int64_t{x} * c.sourceWidth / c.destWidth];
        ASSERT_EQ(result[y][x], keyed && p >= 1 && p <= 0x7FFF ? kUnder : p)
            << "keyed " << keyed << " at " << x << "," << y;
      }
  }
}

// Covers growing and shrinking, single pixels, and two sizes where the width stays the same and
// only the height is scaled.
INSTANTIATE_TEST_SUITE_P(Surfaces, ScaleTable,
                         testing::Values(ScaleCase{640, 140, 700, 150},
                                         ScaleCase{700, 150, 640, 140}, ScaleCase{3, 2, 37, 11},
                                         ScaleCase{37, 11, 3, 2}, ScaleCase{1, 1, 19, 5},
                                         ScaleCase{300, 7, 1, 1}, ScaleCase{2, 1, 5, 4},
                                         ScaleCase{5, 2, 5, 7}, ScaleCase{21, 3, 21, 9}),
                         PrintedName());

// Source and destination overlap, shifted by one pixel. Copying from left to right in place would
// read pixels it had just written and smear the first one into 1 1 1 1 1.
TEST(SurfaceBlt, WithinOneSurfaceReadsTheSourceBeforeWriting) {
  Display display;
  IDirectDrawSurface7 *surface = display.Picture({{1, 2, 3, 4, 5}});
  RECT from{0, 0, 4, 1};
  RECT to{1, 0, 5, 1};
  ASSERT_EQ(surface->Blt(&to, surface, &from, kOpaque, nullptr), DD_OK);
  EXPECT_EQ(Contents(*surface), (Grid{{1, 1, 2, 3, 4}}));
}

} // namespace
