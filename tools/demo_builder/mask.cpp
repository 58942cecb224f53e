/*
 * Derives new coverage masks from old ones and paints through the result. Dilate, Blur and Trim
 * read their source through At, which counts pixels beyond the edge as empty, and return a new
 * mask; Apply blends paint into the image where coverage is left. Dilate and Blur keep the mask's
 * size, so growth past its edge is lost unless the caller leaves an empty border.
 */
#include "mask.h"

#include <algorithm>
#include <cmath>

float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return 0;
  return value[static_cast<size_t>(y) * width + x];
}

Mask Dilate(const Mask &mask, float radius) {
  Mask out(mask.width, mask.height);
  const int r = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          // The brush edge fades over one pixel: with radius 2, offset (2, 0) gives 0.5, (1, 1)
          // gives 1 and (2, 1) about 0.26.
          const float reach =
              std::clamp(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)),
                         0.0f, 1.0f);
          best = std::max(best, mask.At(x + dx, y + dy) * reach);
        }
      out(x, y) = best;
    }
  return out;
}

namespace {

Mask BoxBlur(const Mask &mask, int radius, bool horizontal) {
  Mask out(mask.width, mask.height);
  const float n = 2.0f * radius + 1;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      float sum = 0;
      for (int d = -radius; d <= radius; ++d)
        sum += horizontal ? mask.At(x + d, y) : mask.At(x, y + d);
      // The divisor stays the full window width at the borders, so coverage fades there.
      out(x, y) = sum / n;
    }
  return out;
}

} // namespace

Mask Blur(const Mask &mask, int radius) {
  Mask out = mask;
  // Three box passes come close to a Gaussian. Radius 8 gives pass 4, reaching 12 pixels in all.
  const int pass = std::max(1, radius / 2);
  for (int i = 0; i < 3; ++i)
    out = BoxBlur(BoxBlur(out, pass, true), pass, false);
  return out;
}

void Apply(Image &image, const Mask &mask, int x, int y, const Paint &paint, float opacity) {
  for (int my = 0; my < mask.height; ++my)
    for (int mx = 0; mx < mask.width; ++mx) {
      const float a = mask.value[static_cast<size_t>(my) * mask.width + mx] * opacity;
      if (a > 0)
        image.Blend(x + mx, y + my, paint({x + mx + 0.5f, y + my + 0.5f}), a);
    }
}

Mask Trim(const Mask &mask) {
  // The limits start inside out, so right stays -1 when no pixel is covered.
  int left = mask.width, top = mask.height, right = -1, bottom = -1;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0)
    return Mask(0, 0);
  Mask out(right - left + 1, bottom - top + 1);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out(x, y) = mask.At(x + left, y + top);
  return out;
}
