// Windows bitmap files written by tests: simple 24-bit pictures for fixtures, and every
// variant a decoder meets (palettes, RLE, bit fields, both row orders, old headers).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A colour as 0xRRGGBB.
using RgbAt = std::function<uint32_t(int x, int y)>;

enum class BmpCompression { None, Rle8, Rle4, Bitfields };

struct BmpLayout {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24; // 1, 4, 8, 16, 24 or 32
  BmpCompression compression = BmpCompression::None;
  bool topDown = false;
  int headerSize = 40;           // 12 (OS/2), 40 or 124 (version 5, masks inside)
  std::vector<uint32_t> palette; // 0xRRGGBB, for 1, 4 and 8 bits
  uint32_t masks[3] = {};        // red, green, blue, for Bitfields
  // A palette index (1, 4, 8 bits), a raw 16-bit value (16 bits) or 0xRRGGBB (24, 32).
  std::function<uint32_t(int x, int y)> value;
};

std::string EncodeBmp(const BmpLayout &layout);
bool WriteBytes(const std::string &path, const std::string &bytes);
bool WriteBmp(const std::string &path, const BmpLayout &layout);
// A bottom-up 24-bit picture, the most common kind.
std::string EncodeBmp24(int width, int height, const RgbAt &rgb);
bool WriteBmp24(const std::string &path, int width, int height, const RgbAt &rgb);

// The display's 565 value of a colour, by truncation.
constexpr uint16_t Rgb565(uint32_t rgb) {
  return static_cast<uint16_t>((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                               (rgb & 0xFF) >> 3);
}
