/*
 * Copies a rectangle of 16-bit pixels onto another, stretching by nearest neighbour and leaving
 * out source pixels within an optional key range. BlitPixels turns the range into a Key, builds a
 * column table when the widths differ, and then picks a row routine for each destination row. The
 * row routines assume that source and destination do not overlap.
 */
#include "platform/blit.h"

#include <cstring>
#include <vector>

namespace {

// Eight pixels at a time in plain vector registers; the compiler does not vectorize the
// keyed loop by itself at -O2.
using Lanes = uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = sizeof(Lanes) / sizeof(uint16_t);

// One unsigned comparison tests both ends of the range. For 10 to 20, low is 10 and span is 10:
// pixel 15 gives 5 and is hidden, while pixel 5 wraps to 65531 and is drawn.
struct Key {
  uint16_t low;
  uint16_t span; // p is left out when (p - low) mod 2^16 <= span
  bool Hides(uint16_t p) const { return static_cast<uint16_t>(p - low) <= span; }
};

// Source pixels in `hide` lanes leave the destination as it is.
Lanes Blend(Lanes source, Lanes dest, Key key) {
  // The comparison yields all ones in a hidden lane and all zeros in the others, so it serves
  // directly as a bit mask.
  const Lanes hide = reinterpret_cast<Lanes>((source - key.low) <= key.span);
  return (dest & hide) | (source & ~hide);
}

void CopyKeyedRow(uint16_t *__restrict dest, const uint16_t *__restrict source, int count,
                  Key key) {
  int x = 0;
  // A row of 20 pixels takes two groups of eight here and four single pixels below. The memcpy
  // calls allow rows that are not aligned to 16 bytes.
  for (; x + kLanes <= count; x += kLanes) {
    Lanes s;
    Lanes d;
    std::memcpy(&s, source + x, sizeof s);
    std::memcpy(&d, dest + x, sizeof d);
    d = Blend(s, d, key);
    std::memcpy(dest + x, &d, sizeof d);
  }
  for (; x < count; ++x)
    if (!key.Hides(source[x]))
      dest[x] = source[x];
}

void ScaleRow(uint16_t *__restrict dest, const uint16_t *__restrict source,
              const std::vector<int> &steps) {
  const int count = static_cast<int>(steps.size());
  for (int x = 0; x < count; ++x)
    dest[x] = source[steps[x]];
}

// Gathered into lanes and blended like an unscaled row: a per-pixel branch on the key
// mispredicts on every edge of a keyed picture.
void ScaleKeyedRow(uint16_t *__restrict dest, const uint16_t *__restrict source,
                   const std::vector<int> &steps, Key key) {
  const int count = static_cast<int>(steps.size());
  int x = 0;
  for (; x + kLanes <= count; x += kLanes) {
    const int *at = &steps[x];
    const Lanes s = {source[at[0]], source[at[1]], source[at[2]], source[at[3]],
                     source[at[4]], source[at[5]], source[at[6]], source[at[7]]};
    Lanes d;
    std::memcpy(&d, dest + x, sizeof d);
    d = Blend(s, d, key);
    std::memcpy(dest + x, &d, sizeof d);
  }
  for (; x < count; ++x) {
    const uint16_t p = source[steps[x]];
    if (!key.Hides(p))
      dest[x] = p;
  }
}

// Going from 3 to 5 pixels gives 0, 0, 1, 1, 2. The product is taken in 64 bits so that it cannot
// overflow, and rounding down keeps each step below sourceSize.
std::vector<int> SourceSteps(int sourceSize, int destSize) {
  std::vector<int> steps(destSize);
  for (int d = 0; d < destSize; ++d)
    steps[d] = static_cast<int>(static_cast<int64_t>(d) * sourceSize / destSize);
  return steps;
}

} // namespace

void BlitPixels(const ConstPixelBlock &source, const PixelBlock &dest,
                std::optional<KeyRange> range) {
  std::optional<Key> key;
  // A reversed range hides nothing. Without this test, low 5 and high 3 would wrap to a span of
  // 65534 and hide nearly every pixel.
  if (range && range->low <= range->high)
    key = Key{range->low, static_cast<uint16_t>(range->high - range->low)};
  const bool sameWidth = source.width == dest.width;
  const std::vector<int> steps =
      sameWidth ? std::vector<int>() : SourceSteps(source.width, dest.width);
  const size_t rowBytes = static_cast<size_t>(dest.width) * sizeof(uint16_t);
  int previousRow = -1;
  for (int y = 0; y < dest.height; ++y) {
    const int sourceRow = static_cast<int>(static_cast<int64_t>(y) * source.height / dest.height);
    const uint16_t *from = source.pixels + static_cast<ptrdiff_t>(sourceRow) * source.pitch;
    uint16_t *to = dest.pixels + static_cast<ptrdiff_t>(y) * dest.pitch;
    // When stretching downwards, a repeated source row is copied from the finished row above.
    // Keyed rows cannot do this, since their hidden pixels must show what lay beneath in their own
    // row. The start value -1 keeps row 0 out of this branch.
    if (!key && sourceRow == previousRow)
      std::memcpy(to, to - dest.pitch, rowBytes);
    else if (sameWidth && key)
      CopyKeyedRow(to, from, dest.width, *key);
    else if (sameWidth)
      std::memcpy(to, from, rowBytes);
    else if (key)
      ScaleKeyedRow(to, from, steps, *key);
    else
      ScaleRow(to, from, steps);
    previousRow = sourceRow;
  }
}
