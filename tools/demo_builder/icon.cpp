// The program's icon: the title picture's lighthouse at night, in a rounded square.
#include <algorithm>

#include "pictures.h"
#include "shapes.h"

Image PaintIcon(const Lettering &lettering, int size) {
  const Image title = PaintTitle(lettering);
  // The lighthouse and its glow.
  constexpr int kLeft = 0, kTop = 40, kSide = 240;
  const float scale = static_cast<float>(kSide) / size;
  const Shape corners =
      RoundedRect({0, 0, static_cast<float>(size), static_cast<float>(size)}, size * 0.18f);
  Image icon(size, size, {}, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The average of the title's pixels under this one.
      Color sum{};
      int count = 0;
      for (int sy = static_cast<int>(y * scale); sy < static_cast<int>((y + 1) * scale); ++sy)
        for (int sx = static_cast<int>(x * scale); sx < static_cast<int>((x + 1) * scale); ++sx) {
          const Color c = title.ColorAt(kLeft + sx, kTop + sy);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
          ++count;
        }
      const float inside = std::clamp(0.5f - corners.distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      icon.Blend(x, y, Scale(sum, 1.0f / std::max(count, 1)), inside);
    }
  return icon;
}
