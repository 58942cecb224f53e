/*
 * Builds shapes as distance functions paired with a bounding box, plus the point lists that feed
 * them. Bezier, Join and Mirror produce outlines, Polygon and Stroke turn these into shapes, and
 * the combining functions wrap the distance functions of their arguments in a new one. A combined
 * shape therefore evaluates its whole tree for each point asked about, and each step has to derive
 * a box that still covers the result.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 Sub(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}

Box Merge(Box a, Box b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Box Expand(Box b, float amount) {
  return {b.left - amount, b.top - amount, b.right + amount, b.bottom + amount};
}

// Needs at least one point, and so do Polygon and Stroke, which call it.
Box BoundsOf(const std::vector<Vec2> &points) {
  Box b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (Vec2 p : points)
    b = Merge(b, {p.x, p.y, p.x, p.y});
  return b;
}

// Projects p onto the segment and clamps to its ends. From (0,0) to (10,0), the point (5,3) gives
// h 0.5 and distance 3, while (14,3) clamps to h 1 and gives 5. A segment of zero length counts as
// the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = Sub(p, a), ba = Sub(b, a);
  const float len = Dot(ba, ba);
  const float h = len > 0 ? std::clamp(Dot(pa, ba) / len, 0.0f, 1.0f) : 0;
  const Vec2 d{pa.x - ba.x * h, pa.y - ba.y * h};
  return std::sqrt(Dot(d, d));
}

} // namespace

Shape Circle(Vec2 c, float r) {
  return {[=](Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y) - r; },
          {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Vec2 c, float rx, float ry, float angle) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  // The longer radius in both directions covers the ellipse at any angle.
  const float reach = std::max(rx, ry);
  return {[=](Vec2 p) {
            const float dx = p.x - c.x, dy = p.y - c.y;
            const float x = dx * cs + dy * sn, y = -dx * sn + dy * cs;
            // k0 is 1 on the edge, and dividing by k1 scales the result to roughly pixels: exact
            // for equal radii, an estimate otherwise. At the centre k1 is 0, so the shorter radius
            // is used instead. Both radii must be non-zero.
            const float k0 = std::hypot(x / rx, y / ry);
            const float k1 = std::hypot(x / (rx * rx), y / (ry * ry));
            return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
          },
          {c.x - reach, c.y - reach, c.x + reach, c.y + reach}};
}

Shape RoundedRect(Box b, float r) {
  const Vec2 c{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  // The inner box is shrunk by r and the distance reduced by r again, so rounding the corners does
  // not enlarge the shape. r should be at most half the shorter side.
  const Vec2 half{(b.right - b.left) / 2 - r, (b.bottom - b.top) / 2 - r};
  return {[=](Vec2 p) {
            const float qx = std::abs(p.x - c.x) - half.x, qy = std::abs(p.y - c.y) - half.y;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
          },
          b};
}

Shape Polygon(std::vector<Vec2> v) {
  // Taken before the points are moved into the lambda, which leaves v unusable here.
  const Box bounds = BoundsOf(v);
  return {[v = std::move(v)](Vec2 p) {
            // Squared distances are compared throughout, with one square root at the end.
            float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
            float sign = 1;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
              const Vec2 e = Sub(v[j], v[i]), w = Sub(p, v[i]);
              const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
              const Vec2 b{w.x - e.x * h, w.y - e.y * h};
              d = std::min(d, Dot(b, b));
              // Detects an edge crossing the level of p on one side of it. Each crossing flips the
              // sign, so an odd number means inside, whichever way the points run. The half-open
              // test counts a shared vertex once.
              const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                sign = -sign;
            }
            return sign * std::sqrt(d);
          },
          bounds};
}

Shape Stroke(std::vector<Vec2> v, float width) {
  const Box bounds = Expand(BoundsOf(v), width / 2);
  return {[v = std::move(v), half = width / 2](Vec2 p) {
            // Starting from the first point makes a one-point list a round dot.
            float d = std::hypot(p.x - v[0].x, p.y - v[0].y);
            for (size_t i = 1; i < v.size(); ++i)
              d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
            return d - half;
          },
          bounds};
}

Shape Union(Shape a, Shape b) {
  const Box bounds = Merge(a.bounds, b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::min(a(p), b(p));
          },
          bounds};
}

Shape Intersect(Shape a, Shape b) {
  // The overlap of both boxes. For shapes that lie apart it comes out inverted, with left past
  // right or top past bottom.
  const Box bounds{std::max(a.bounds.left, b.bounds.left), std::max(a.bounds.top, b.bounds.top),
                   std::min(a.bounds.right, b.bounds.right),
                   std::min(a.bounds.bottom, b.bounds.bottom)};
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::max(a(p), b(p));
          },
          bounds};
}

Shape Subtract(Shape a, Shape b) {
  const Box bounds = a.bounds;
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::max(a(p), -b(p));
          },
          bounds};
}

Shape Grow(Shape s, float amount) {
  // A negative amount shrinks the shape, and the old box still covers it.
  const Box bounds = Expand(s.bounds, std::max(amount, 0.0f));
  return {[d = std::move(s.distance), amount](Vec2 p) { return d(p) - amount; }, bounds};
}

Shape Outline(Shape s, float width) {
  const Box bounds = Expand(s.bounds, width / 2);
  // Folding the inside onto the outside leaves a band: with width 4, a point 1.5 inside the edge
  // gives -0.5 and one 3 inside gives 1, so the middle is open.
  return {[d = std::move(s.distance), half = width / 2](Vec2 p) { return std::abs(d(p)) - half; },
          bounds};
}

// Returns segments + 1 points, the first and last exactly p0 and p3. segments must be at least 1.
std::vector<Vec2> Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments) {
  std::vector<Vec2> points;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments, u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    points.push_back(
        {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  return points;
}

// Polygon divides by the squared length of each edge, so neighbouring points must differ. Only the
// last kept point is compared; a list that ends where it began keeps both.
std::vector<Vec2> Join(std::vector<std::vector<Vec2>> parts) {
  std::vector<Vec2> all;
  for (const auto &part : parts)
    for (Vec2 p : part)
      if (all.empty() || std::hypot(all.back().x - p.x, all.back().y - p.y) > 1e-3f)
        all.push_back(p);
  return all;
}

// Reverses the order as well, so a half outline ending on the axis can be joined to its mirror
// image and run on around the shape.
std::vector<Vec2> Mirror(const std::vector<Vec2> &points, float axisX) {
  std::vector<Vec2> mirrored;
  for (auto it = points.rbegin(); it != points.rend(); ++it)
    mirrored.push_back({2 * axisX - it->x, it->y});
  return mirrored;
}
