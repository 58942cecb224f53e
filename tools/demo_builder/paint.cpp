/*
 * Colours pixels by calling a paint at their centres and blending the result into the image. The
 * paints are closures holding their own copies of colours and stops, so they outlive the arguments
 * they were made from.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Needs at least one stop. Positions outside the stops take the nearest end colour.
Color AtStop(const std::vector<std::pair<float, Color>> &stops, float t) {
  if (t <= stops.front().first)
    return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first) {
      // With stops at 0.2 and 0.6, t = 0.3 mixes in a quarter of the second.
      const float span = stops[i].first - stops[i - 1].first;
      return Mix(stops[i - 1].second, stops[i].second,
                 span > 0 ? (t - stops[i - 1].first) / span : 1);
    }
  return stops.back().second;
}

} // namespace

Paint Solid(Color c) {
  return [c](Vec2) { return c; };
}

Paint Linear(Vec2 from, Vec2 to, std::vector<std::pair<float, Color>> stops) {
  // Projects the point onto the line: from (0, 0) to (0, 600), y = 150 gives 0.25. The two ends
  // must differ.
  const float dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
  return [=](Vec2 p) { return AtStop(stops, ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2); };
}

Paint Radial(Vec2 c, float radius, std::vector<std::pair<float, Color>> stops) {
  return [=](Vec2 p) { return AtStop(stops, std::hypot(p.x - c.x, p.y - c.y) / radius); };
}

void Fill(Image &image, const Shape &shape, const Paint &paint, float opacity, float feather) {
  const float margin = feather + 1;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.left - margin)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.top - margin)));
  const int x1 = std::min(image.width(), static_cast<int>(std::ceil(shape.bounds.right + margin)));
  const int y1 =
      std::min(image.height(), static_cast<int>(std::ceil(shape.bounds.bottom + margin)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      // Distance is negative inside, so the outline itself gets half coverage. Feather must be
      // above zero.
      const float coverage = std::clamp(0.5f - shape.distance(p) / feather, 0.0f, 1.0f);
      if (coverage > 0)
        image.Blend(x, y, paint(p), coverage * opacity);
    }
}

void FillAll(Image &image, const Paint &paint) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.Blend(x, y, paint({x + 0.5f, y + 0.5f}), 1);
}
