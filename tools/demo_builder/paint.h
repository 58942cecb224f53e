// Filling shapes with colours and gradients.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "image.h"
#include "shapes.h"

using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
// Colour stops along the line from `from` to `to`, positions 0..1 in ascending order.
Paint Linear(Vec2 from, Vec2 to, std::vector<std::pair<float, Color>> stops);
Paint Radial(Vec2 centre, float radius, std::vector<std::pair<float, Color>> stops);

// Covers the shape with `paint` at `opacity`; the edge fades over `feather` pixels, one
// for a crisp antialiased edge, more for glows and soft shadows.
void Fill(Image &image, const Shape &shape, const Paint &paint, float opacity = 1,
          float feather = 1);
void FillAll(Image &image, const Paint &paint);
