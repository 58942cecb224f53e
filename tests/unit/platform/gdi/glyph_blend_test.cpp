#include <gtest/gtest.h>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_matching.h"
#include "platform/gdi/glyph_blend.h"
#include "unit/platform/gdi/text_pixels.h"

namespace {

// The blend written out plainly, one pixel and one channel at a time.
uint16_t PlainBlend(uint16_t pixel, int coverage, COLORREF color) {
  auto widen = [](int channel, int bits) {
    return channel << (8 - bits) | channel >> (2 * bits - 8);
  };
  auto mix = [coverage](int ink, int under) {
    return (ink * coverage + under * (255 - coverage) + 127) / 255;
  };
  const int red = mix(color & 0xFF, widen(pixel >> 11, 5));
  const int green = mix(color >> 8 & 0xFF, widen(pixel >> 5 & 0x3F, 6));
  const int blue = mix(color >> 16 & 0xFF, widen(pixel & 0x1F, 5));
  return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// Sixty-four pixels that between them hold every value of each channel.
std::vector<uint16_t> EveryChannelValue() {
  std::vector<uint16_t> pixels;
  for (int i = 0; i < 64; ++i)
    pixels.push_back(static_cast<uint16_t>((i % 32) << 11 | i << 5 | (i * 7 % 32)));
  return pixels;
}

// Every ink channel value with every coverage over every channel value beneath, through
// both the grouped and the single-pixel path (runs of 13 pixels: a group of 8 and 5 more).
TEST(GlyphBlend, MatchesThePlainBlendForEveryValue) {
  constexpr int kRun = 13;
  const std::vector<uint16_t> under = EveryChannelValue();
  for (int value = 0; value < 256; ++value) {
    const COLORREF color = value | (255 - value) << 8 | (value * 37 % 256) << 16;
    std::vector<uint8_t> coverage(under.size() * 256);
    std::vector<uint16_t> pixels(coverage.size());
    std::vector<uint16_t> expected(coverage.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
      coverage[i] = static_cast<uint8_t>(i / under.size());
      pixels[i] = under[i % under.size()];
      expected[i] = PlainBlend(pixels[i], coverage[i], color);
    }
    for (size_t at = 0; at < pixels.size(); at += kRun)
      BlendCoverage(pixels.data() + at, coverage.data() + at,
                    static_cast<int>(std::min<size_t>(kRun, pixels.size() - at)), InkOf(color));
    ASSERT_EQ(pixels, expected) << "ink " << std::hex << color;
  }
}

// A page drawn as the game draws it, a black shadow and then the white glyph, partly off
// the edges, over a background of many colours: the same pixels as the plain blend.
TEST(GlyphBlend, PageMatchesThePlainBlend) {
  std::optional<FontFile> file = MatchFontFile("IPAPGothic");
  ASSERT_TRUE(file);
  std::unique_ptr<FontFace> face = FontFace::Open(file->path, file->index);
  ASSERT_TRUE(face);
  constexpr int kPixelsPerEm = 23;
  const std::u32string text =
      U"むかしある山の小さな村に、おじいさんとおばあさんが住んでいました。■gjy";
  Canvas drawn(300, 60, 0);
  for (size_t i = 0; i < drawn.pixels.size(); ++i)
    drawn.pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 9);
  Canvas plain = drawn;
  for (size_t i = 0; i < text.size(); ++i) {
    const long long x = -10 + 26 * static_cast<long long>(i % 12);
    const long long y = -8 + 26 * static_cast<long long>(i / 12);
    for (const auto &[dx, color] : {std::pair{1, COLORREF{0}}, std::pair{0, COLORREF{0xFFFFFF}}}) {
      face->Draw(drawn.Target(), kPixelsPerEm, x + dx, y + dx, text.substr(i, 1), color);
      const Glyph &glyph = face->GlyphFor(kPixelsPerEm, text[i]);
      const long long left = x + dx + glyph.left;
      const long long top = y + dx + face->Ascent(kPixelsPerEm) - glyph.top;
      for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column) {
          const long long px = left + column, py = top + row;
          if (px >= 0 && py >= 0 && px < plain.width && py < plain.height) {
            uint16_t &pixel = plain.pixels[py * plain.width + px];
            pixel = PlainBlend(pixel, glyph.coverage[row * glyph.pitch + column], color);
          }
        }
    }
  }
  EXPECT_EQ(drawn.pixels, plain.pixels);
}

} // namespace
