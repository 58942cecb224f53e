// Grey glyph coverage blended onto RGB565 pixels: each channel widened to 8 bits by
// repeating its top bits, mixed with the ink in proportion to the coverage (0 to 255),
// rounded to nearest, and narrowed again by dropping the low bits. Coverage 0 leaves a
// pixel as it is; coverage 255 makes it the ink.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// The ink's 8-bit channels.
struct TextInk {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};

// From a COLORREF (0x00BBGGRR).
TextInk InkOf(COLORREF color);

// `count` pixels, each blended with its own coverage.
void BlendCoverage(uint16_t *pixels, const uint8_t *coverage, int count, const TextInk &ink);
