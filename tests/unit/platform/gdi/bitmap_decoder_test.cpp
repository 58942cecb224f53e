/*
 * Encodes small bitmaps in many BMP forms, decodes them and compares the result with 16-bit 565
 * pixels worked out separately. Builder functions describe a layout, Variants pairs each with a
 * function giving the expected pixel, and EncodeBmp turns the layout into bytes. A second table
 * holds damaged, oversized or inconsistent files, for which the decoder must return null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/bitmap_decoder.h"
#include "support/bmp_writer.h"

namespace {

// BMP rows are padded to a multiple of 4 bytes: five pixels take 15 bytes and 1 of padding at 24
// bits, or 5 bytes and 3 of padding at 8 bits.
constexpr int kWidth = 5; // odd, so that rows need padding
constexpr int kHeight = 3;

const std::vector<uint32_t> kColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456,
                                        0x89ABCD, 0xF0F0F0, 0x7F7F7F, 0x010203, 0xFEDCBA, 0x808080,
                                        0x00FFFF, 0xFF00FF, 0xFFFF00, 0x456789};

// Each row starts four colours further on, so the indices run from 0 at the top left to 4 + 4 * 2
// = 12 at the bottom right and do not wrap with sixteen colours.
uint32_t Colour(int x, int y) {
  return kColours[(x + 4 * y) % kColours.size()];
}

// Every pixel different from its neighbours, so that a row or column mix-up shows.
std::vector<uint16_t> Expected(const std::function<uint16_t(int, int)> &at) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels.push_back(at(x, y));
  return pixels;
}

// The palette holds as many colours as the depth can address, up to sixteen: 2 at one bit, 16 at
// four and eight. At one bit the index comes down to x % 2, alternating black and white. The
// lambda copies the entry count because it outlives this call.
BmpLayout Indexed(int bits, BmpCompression compression = BmpCompression::None) {
  BmpLayout layout;
  layout.width = kWidth;
  layout.height = kHeight;
  layout.bitsPerPixel = bits;
  layout.compression = compression;
  const size_t entries = std::min<size_t>(kColours.size(), size_t{1} << bits);
  layout.palette.assign(kColours.begin(), kColours.begin() + static_cast<ptrdiff_t>(entries));
  layout.value = [entries](int x, int y) { return static_cast<uint32_t>((x + 4 * y) % entries); };
  return layout;
}

BmpLayout Direct(int bits, bool topDown = false, int headerSize = 40) {
  BmpLayout layout;
  layout.width = kWidth;
  layout.height = kHeight;
  layout.bitsPerPixel = bits;
  layout.topDown = topDown;
  layout.headerSize = headerSize;
  layout.value = Colour;
  return layout;
}

// Raw 16-bit pixels: a spread of values including the extremes.
uint16_t Raw16(int x, int y) {
  // The values start at 0xFFFF at the origin and go to 0xE110 at (1, 0) and 0x66E6 at (0, 1). The
  // largest product sum, 241134, fits easily in an int.
  return static_cast<uint16_t>(0xFFFF - (x * 7919 + y * 104729) % 65536);
}

// The values are cut to 15 bits, as 555 pixels use; a caller that wants 565 must replace the value
// function. The masks are zero when the compression carries none.
BmpLayout Sixteen(BmpCompression compression, uint32_t red, uint32_t green, uint32_t blue,
                  int headerSize = 40) {
  BmpLayout layout;
  layout.width = kWidth;
  layout.height = kHeight;
  layout.bitsPerPixel = 16;
  layout.compression = compression;
  layout.headerSize = headerSize;
  layout.masks[0] = red;
  layout.masks[1] = green;
  layout.masks[2] = blue;
  layout.value = [](int x, int y) { return uint32_t{Raw16(x, y)} & 0x7FFF; };
  return layout;
}

// A 555 value as the display shows it: each channel widened to 8 bits at full scale
// (v * 255 / 31) and then truncated like any other colour, which moves only green.
uint16_t From555(uint16_t v) {
  // Full green, 31, becomes 255 and then 63, where a plain shift would give 62. Red and blue need
  // no such step: widening and cutting back to 5 bits returns the same number, as 16 goes to 131
  // and 131 >> 3 is 16.
  const unsigned green8 = (v >> 5 & 0x1F) * 255 / 31;
  return static_cast<uint16_t>((v >> 10 & 0x1F) << 11 | (green8 >> 2) << 5 | (v & 0x1F));
}

struct VariantCase {
  const char *name;
  BmpLayout layout;
  std::function<uint16_t(int, int)> expected;
  friend void PrintTo(const VariantCase &c, std::ostream *out) { *out << c.name; }
};

uint16_t FromPalette(const BmpLayout &layout, int x, int y) {
  return Rgb565(layout.palette[layout.value(x, y)]);
}

std::vector<VariantCase> Variants() {
  std::vector<VariantCase> cases;
  auto indexed = [&](const char *name, BmpLayout layout) {
    // The layout is captured by copy, since the expectation is called long after this function has
    // returned.
    cases.push_back({name, layout, [layout](int x, int y) { return FromPalette(layout, x, y); }});
  };
  indexed("OneBit", Indexed(1));
  indexed("FourBit", Indexed(4));
  indexed("EightBit", Indexed(8));
  indexed("Rle4", Indexed(4, BmpCompression::Rle4));
  indexed("Rle8", Indexed(8, BmpCompression::Rle8));
  BmpLayout topDown8 = Indexed(8);
  topDown8.topDown = true;
  indexed("EightBitTopDown", topDown8);
  BmpLayout os2Palette = Indexed(8);
  os2Palette.headerSize = 12;
  indexed("EightBitOs2Header", os2Palette);

  auto direct = [&](const char *name, BmpLayout layout) {
    cases.push_back({name, layout, [](int x, int y) { return Rgb565(Colour(x, y)); }});
  };
  direct("TwentyFourBit", Direct(24));
  direct("TwentyFourBitTopDown", Direct(24, true));
  direct("TwentyFourBitOs2Header", Direct(24, false, 12));
  direct("TwentyFourBitVersion5Header", Direct(24, false, 124));
  direct("ThirtyTwoBit", Direct(32));
  direct("ThirtyTwoBitTopDown", Direct(32, true));

  // Masked in the same way as the values that Sixteen writes, so both sides start from the same 15
  // bits.
  auto from555 = [](int x, int y) { return From555(Raw16(x, y) & 0x7FFF); };
  cases.push_back({"SixteenBitPlain", Sixteen(BmpCompression::None, 0, 0, 0), from555});
  cases.push_back(
      {"SixteenBit555Fields", Sixteen(BmpCompression::Bitfields, 0x7C00, 0x03E0, 0x001F), from555});
  BmpLayout fields565 = Sixteen(BmpCompression::Bitfields, 0xF800, 0x07E0, 0x001F);
  // All 16 bits are in use here and the format is already that of the result, so the pixels must
  // come through unchanged.
  fields565.value = [](int x, int y) { return uint32_t{Raw16(x, y)}; };
  cases.push_back({"SixteenBit565Fields", fields565, Raw16});
  BmpLayout fields565v5 = fields565;
  fields565v5.headerSize = 124;
  fields565v5.topDown = true;
  cases.push_back({"SixteenBit565Version5TopDown", fields565v5, Raw16});
  return cases;
}

class BitmapVariants : public testing::TestWithParam<VariantCase> {};

TEST_P(BitmapVariants, DecodeToTheTruncated565Pixels) {
  std::unique_ptr<BitmapObject> bitmap(DecodeBitmapFile(EncodeBmp(GetParam().layout)));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, kWidth);
  // The height must be positive for top-down layouts too, although BMP marks them by a negative
  // height in the header.
  EXPECT_EQ(bitmap->height, kHeight);
  EXPECT_EQ(*bitmap->pixels, Expected(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapVariants, testing::ValuesIn(Variants()),
                         [](const testing::TestParamInfo<VariantCase> &info) {
                           // GoogleTest builds the test name from this, so the names in the table
                           // must be unique and free of spaces and punctuation.
                           return std::string(info.param.name);
                         });

// A header that claims a size, followed by a few bytes.
std::string ClaimedSize(int32_t width, int32_t height) {
  BmpLayout layout = Direct(24);
  std::string bytes = EncodeBmp(layout);
  // Overwrites the little-endian width and height, which lie at bytes 18 and 22: 14 bytes of file
  // header, then the 4-byte header size. The pixel data stays that of the 5 by 3 picture.
  for (int i = 0; i < 4; ++i) {
    bytes[18 + i] = static_cast<char>(width >> (8 * i));
    bytes[22 + i] = static_cast<char>(height >> (8 * i));
  }
  return bytes;
}

// Three colours make 2 the last valid index. The fourth column of each row uses 3, just one past
// the end, while all other pixels are valid.
std::string OutOfPalette(int bits, BmpCompression compression) {
  BmpLayout layout = Indexed(bits, compression);
  layout.palette.resize(3);
  layout.value = [](int x, int) { return x == 3 ? 3u : 1u; };
  return EncodeBmp(layout);
}

struct RejectCase {
  const char *name;
  std::string bytes;
  friend void PrintTo(const RejectCase &c, std::ostream *out) { *out << c.name; }
};

std::vector<RejectCase> Rejects() {
  const std::string good = EncodeBmp(Direct(24));
  const std::string rle = EncodeBmp(Indexed(8, BmpCompression::Rle8));
  // The header alone is 14 + 40 = 54 bytes. A square of 100000 has 10^10 pixels, more than 32 bits
  // can count. The case of 16384 by 4096 keeps to sides that are not too wide but has 67,108,864
  // pixels, or 128 MiB at two bytes each. The negative height checks that the limits apply to the
  // magnitude.
  return {
      {"Empty", ""},
      {"NotABitmap", "\x89PNG\r\n\x1a\n" + std::string(40, '\0')},
      {"HeaderOnly", good.substr(0, 54)},
      {"PixelsCutShort", good.substr(0, good.size() - 4)},
      {"RunsCutShort", rle.substr(0, rle.size() - 6)},
      {"HundredThousandSquare", ClaimedSize(100000, 100000)},
      {"TooWide", ClaimedSize(16385, 1)},
      {"TooManyPixels", ClaimedSize(16384, -16384)},
      {"DecodeOver64MB", ClaimedSize(16384, 4096)},
      {"ZeroWidth", ClaimedSize(0, 3)},
      {"NegativeWidth", ClaimedSize(-5, 3)},
      {"IndexOutsidePalette8", OutOfPalette(8, BmpCompression::None)},
      {"IndexOutsidePalette4", OutOfPalette(4, BmpCompression::None)},
      {"IndexOutsidePaletteRle8", OutOfPalette(8, BmpCompression::Rle8)},
      {"IndexOutsidePaletteRle4", OutOfPalette(4, BmpCompression::Rle4)},
  };
}

class BitmapRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(BitmapRejects, GiveNoBitmap) {
  // The owning pointer frees the bitmap should the decoder wrongly return one, so a failing case
  // does not leak.
  std::unique_ptr<BitmapObject> bitmap(DecodeBitmapFile(GetParam().bytes));
  EXPECT_EQ(bitmap, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapRejects, testing::ValuesIn(Rejects()),
                         [](const testing::TestParamInfo<RejectCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
