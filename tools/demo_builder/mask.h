// Coverage masks (0..1 per pixel): rendered lettering, and the outlines, shadows and
// glows made from it.
#pragma once

#include <vector>

#include "paint.h"

struct Mask {
  int width = 0, height = 0;
  std::vector<float> value;

  Mask(int w, int h) : width(w), height(h), value(static_cast<size_t>(w) * h) {}
  float At(int x, int y) const;
  float &operator()(int x, int y) { return value[static_cast<size_t>(y) * width + x]; }
};

// Thickens the mask by `radius` pixels (a round brush), for outlines.
Mask Dilate(const Mask &mask, float radius);
// Softens the mask over about `radius` pixels, for glows and shadows.
Mask Blur(const Mask &mask, int radius);
// Paints through the mask with its top-left corner at (x, y).
void Apply(Image &image, const Mask &mask, int x, int y, const Paint &paint, float opacity = 1);

// The smallest mask holding every covered pixel.
Mask Trim(const Mask &mask);
