// The pixel loops under Blt: rectangles of RGB565 pixels copied, scaled nearest-neighbour,
// with or without a source colour key.
#pragma once

#include <cstdint>
#include <optional>

// A rectangle of pixels: the top-left pixel, its size, and the row pitch in pixels.
struct PixelBlock {
  uint16_t *pixels;
  int width;
  int height;
  int pitch;
};

struct ConstPixelBlock {
  const uint16_t *pixels;
  int width;
  int height;
  int pitch;
};

// Source pixels p with low <= p <= high are left out.
struct KeyRange {
  uint16_t low;
  uint16_t high;
};

// Destination pixel (x, y) takes source pixel (x * sw / dw, y * sh / dh). The blocks must
// not overlap.
void BlitPixels(const ConstPixelBlock &source, const PixelBlock &dest, std::optional<KeyRange> key);
