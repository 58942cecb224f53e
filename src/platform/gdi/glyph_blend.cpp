#include "platform/gdi/glyph_blend.h"

#include <cstring>

namespace {

// Eight pixels at a time, in 16-bit lanes: every result fits in 16 bits (255 * 255 + 127 <
// 2^16), so arithmetic modulo 2^16 gives it exactly.
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));
constexpr int kLanes = sizeof(Lanes) / sizeof(uint16_t);

template <int Bits, typename T> T Widened(T channel) {
  return channel << (8 - Bits) | channel >> (2 * Bits - 8);
}

// The channel mixed at 8 bits, rounded, and narrowed to `Bits`, in one division (by 255
// and by the dropped bits), which the compiler makes a multiply-high.
template <int Bits, typename T> T Mixed(T ink, T under, T coverage) {
  return (ink * coverage + under * (255 - coverage) + 127) / (255 << (8 - Bits));
}

// The ink's channels, in every lane.
template <typename T> struct Channels {
  explicit Channels(const TextInk &ink)
      : red(T{} + ink.red), green(T{} + ink.green), blue(T{} + ink.blue) {}
  T red;
  T green;
  T blue;
};

template <typename T> T Blended(T pixel, T coverage, const Channels<T> &ink) {
  const T red = Mixed<5>(ink.red, Widened<5>(pixel >> 11), coverage);
  const T green = Mixed<6>(ink.green, Widened<6>(pixel >> 5 & 0x3F), coverage);
  const T blue = Mixed<5>(ink.blue, Widened<5>(pixel & 0x1F), coverage);
  return red << 11 | green << 5 | blue;
}

} // namespace

TextInk InkOf(COLORREF color) {
  return {static_cast<uint16_t>(color & 0xFF), static_cast<uint16_t>(color >> 8 & 0xFF),
          static_cast<uint16_t>(color >> 16 & 0xFF)};
}

void BlendCoverage(uint16_t *pixels, const uint8_t *coverage, int count, const TextInk &ink) {
  // Copies: the pixels written might otherwise alias the ink.
  const Channels<Lanes> lanes(ink);
  const Channels<unsigned> single(ink);
  int x = 0;
  for (; x + kLanes <= count; x += kLanes) {
    Bytes amounts;
    Lanes under;
    std::memcpy(&amounts, coverage + x, sizeof amounts);
    std::memcpy(&under, pixels + x, sizeof under);
    const Lanes mixed = Blended(under, __builtin_convertvector(amounts, Lanes), lanes);
    std::memcpy(pixels + x, &mixed, sizeof mixed);
  }
  for (; x < count; ++x)
    pixels[x] = static_cast<uint16_t>(Blended<unsigned>(pixels[x], coverage[x], single));
}
