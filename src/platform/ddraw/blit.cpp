#include "platform/ddraw/blit.h"

#include <cstring>
#include <vector>

namespace {

// Eight pixels at a time in plain vector registers; the compiler does not vectorize the
// keyed loop by itself at -O2.
using Lanes = uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = sizeof(Lanes) / sizeof(uint16_t);

struct Key {
  uint16_t low;
  uint16_t span; // p is left out when (p - low) mod 2^16 <= span
  bool Hides(uint16_t p) const { return static_cast<uint16_t>(p - low) <= span; }
};

// Source pixels in `hide` lanes leave the destination as it is.
Lanes Blend(Lanes source, Lanes dest, Key key) {
  const Lanes hide = reinterpret_cast<Lanes>((source - key.low) <= key.span);
  return (dest & hide) | (source & ~hide);
}

// The builtin, so that a build that turns memcpy calls off still inlines these.
Lanes Load(const uint16_t *pixels) {
  Lanes lanes;
  __builtin_memcpy(&lanes, pixels, sizeof lanes);
  return lanes;
}

void Store(uint16_t *pixels, Lanes lanes) {
  __builtin_memcpy(pixels, &lanes, sizeof lanes);
}

void BlendGroup(uint16_t *__restrict dest, const uint16_t *__restrict source, Key key) {
  Store(dest, Blend(Load(source), Load(dest), key));
}

// Four groups, all loaded before any is stored, so that more reads are in flight when the
// pixels come from memory.
void BlendFourGroups(uint16_t *__restrict dest, const uint16_t *__restrict source, Key key) {
  const Lanes s0 = Load(source), s1 = Load(source + kLanes), s2 = Load(source + 2 * kLanes),
              s3 = Load(source + 3 * kLanes);
  const Lanes d0 = Load(dest), d1 = Load(dest + kLanes), d2 = Load(dest + 2 * kLanes),
              d3 = Load(dest + 3 * kLanes);
  Store(dest, Blend(s0, d0, key));
  Store(dest + kLanes, Blend(s1, d1, key));
  Store(dest + 2 * kLanes, Blend(s2, d2, key));
  Store(dest + 3 * kLanes, Blend(s3, d3, key));
}

// Blending a pixel a second time changes nothing, so a row that does not end on a whole
// group ends with one group overlapping the one before it.
void CopyKeyedRow(uint16_t *__restrict dest, const uint16_t *__restrict source, int count,
                  Key key) {
  int x = 0;
  for (; x + 4 * kLanes <= count; x += 4 * kLanes)
    BlendFourGroups(dest + x, source + x, key);
  for (; x + kLanes <= count; x += kLanes)
    BlendGroup(dest + x, source + x, key);
  if (x < count && count >= kLanes)
    BlendGroup(dest + count - kLanes, source + count - kLanes, key);
  else
    for (; x < count; ++x)
      if (!key.Hides(source[x]))
        dest[x] = source[x];
}

// A loop, not a memcpy: the compiler makes it one, but the fuzz build turns that off,
// since under the sanitizers each call checks both ranges, which took a third of a run
// of stretched pictures.
void CopyRow(uint16_t *__restrict dest, const uint16_t *__restrict source, int count) {
  int x = 0;
  for (; x + kLanes <= count; x += kLanes)
    Store(dest + x, Load(source + x));
  if (x < count && count >= kLanes)
    Store(dest + count - kLanes, Load(source + count - kLanes));
  else
    for (; x < count; ++x)
      dest[x] = source[x];
}

void ScaleRow(uint16_t *__restrict dest, const uint16_t *__restrict source, const int *steps,
              int count) {
  for (int x = 0; x < count; ++x)
    dest[x] = source[steps[x]];
}

Lanes Gather(const uint16_t *source, const int *at) {
  return Lanes{source[at[0]], source[at[1]], source[at[2]], source[at[3]],
               source[at[4]], source[at[5]], source[at[6]], source[at[7]]};
}

// Gathered into lanes and blended like an unscaled row: a per-pixel branch on the key
// mispredicts on every edge of a keyed picture.
void ScaleKeyedRow(uint16_t *__restrict dest, const uint16_t *__restrict source, const int *steps,
                   int count, Key key) {
  int x = 0;
  for (; x + kLanes <= count; x += kLanes)
    Store(dest + x, Blend(Gather(source, steps + x), Load(dest + x), key));
  for (; x < count; ++x)
    if (const uint16_t p = source[steps[x]]; !key.Hides(p))
      dest[x] = p;
}

// steps[d] = d * sourceSize / destSize, rounded down, counted up without dividing.
const int *FillSteps(std::vector<int> &steps, int sourceSize, int destSize) {
  steps.resize(destSize);
  int *step = steps.data();
  int whole = 0;
  int part = 0;
  for (int d = 0; d < destSize; ++d) {
    step[d] = whole;
    for (part += sourceSize; part >= destSize; part -= destSize)
      ++whole;
  }
  return step;
}

bool Contiguous(const ConstPixelBlock &source, const PixelBlock &dest) {
  return source.width == dest.width && source.height == dest.height &&
         source.pitch == source.width && dest.pitch == dest.width;
}

} // namespace

void BlitPixels(const ConstPixelBlock &source, const PixelBlock &dest,
                std::optional<KeyRange> range) {
  std::optional<Key> key;
  if (range && range->low <= range->high)
    key = Key{range->low, static_cast<uint16_t>(range->high - range->low)};
  if (!key && Contiguous(source, dest)) {
    std::memcpy(dest.pixels, source.pixels,
                static_cast<size_t>(dest.width) * dest.height * sizeof(uint16_t));
    return;
  }
  // Kept from call to call, so that a blit allocates nothing.
  thread_local std::vector<int> columns;
  thread_local std::vector<int> rows;
  const int *columnAt = FillSteps(columns, source.width, dest.width);
  const int *rowAt = FillSteps(rows, source.height, dest.height);
  const bool sameWidth = source.width == dest.width;
  for (int y = 0; y < dest.height; ++y) {
    const uint16_t *from = source.pixels + static_cast<ptrdiff_t>(rowAt[y]) * source.pitch;
    uint16_t *to = dest.pixels + static_cast<ptrdiff_t>(y) * dest.pitch;
    if (!key && y > 0 && rowAt[y] == rowAt[y - 1])
      CopyRow(to, to - dest.pitch, dest.width);
    else if (sameWidth && key)
      CopyKeyedRow(to, from, dest.width, *key);
    else if (sameWidth)
      CopyRow(to, from, dest.width);
    else if (key)
      ScaleKeyedRow(to, from, columnAt, dest.width, *key);
    else
      ScaleRow(to, from, columnAt, dest.width);
  }
}
