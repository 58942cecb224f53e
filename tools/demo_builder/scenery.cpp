/*
 * Paints sky, clouds, sea, a lighthouse and stars onto an image the caller passes in. Painting
 * goes from back to front, later fills covering earlier ones, so the order of calls matters both
 * inside a painter and between them. Positions are pixels with y growing downward, and scattered
 * details come from Hash and ValueNoise with the caller's seed. A cloud takes the most steps:
 * CloudPuffs lays out circles, SmoothMin melts them into one outline, and that outline then clips
 * the lighting.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"

// Fills below the horizon as well, so it has to come before anything else in the picture.
void PaintSkyGradient(Image &image, Color top, Color horizon, int horizonY) {
  FillAll(image, Linear({0, 0}, {0, static_cast<float>(horizonY)}, {{0, top}, {1, horizon}}));
}

namespace {

struct Puff {
  Vec2 centre;
  float radius;
};

// Puffs in rows that narrow toward the top; `tower` makes the rows climb higher.
std::vector<Puff> CloudPuffs(Vec2 base, float size, float tower, uint32_t seed) {
  std::vector<Puff> puffs;
  // Tower 0 gives 3 rows and tower 1 gives 6. With 3 rows, narrowing runs 1, 0.75, 0.5, which puts
  // 6, 5 and 3 puffs in them.
  const int rows = 3 + static_cast<int>(tower * 3);
  for (int row = 0; row < rows; ++row) {
    const float narrowing = 1 - static_cast<float>(row) / (rows + 1);
    const int count = std::max(1, static_cast<int>(6 * narrowing + 0.5f));
    const float spread = size * (0.15f + 1.0f * narrowing * narrowing);
    for (int i = 0; i < count; ++i) {
      // Runs from -1 at the leftmost puff to 1 at the rightmost. A lone puff sits in the middle,
      // which also avoids a division by zero.
      const float t = count == 1 ? 0 : static_cast<float>(i) / (count - 1) * 2 - 1;
      // A row holds at most 6 puffs, so row * 16 + i gives every puff a key of its own.
      const float r =
          size * (0.2f + 0.16f * narrowing) * (0.85f + 0.35f * Hash(row * 16 + i, 2, seed));
      const float climb = row * size * (0.24f + 0.14f * tower);
      puffs.push_back({{base.x + t * spread + (Hash(row * 16 + i, 1, seed) - 0.5f) * size * 0.3f,
                        base.y - r * 0.7f - climb - (1 - t * t) * size * 0.1f},
                       r});
    }
  }
  return puffs;
}

// A minimum with a rounded join. Once a and b differ by k or more, h clamps to 0 or 1 and the
// smaller comes back unchanged; where they are equal the result is k / 4 lower, which fills the
// crease between two puffs.
float SmoothMin(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

} // namespace

void PaintCloud(Image &image, Vec2 base, float size, float tower, Color light, Color shade,
                uint32_t seed) {
  const std::vector<Puff> puffs = CloudPuffs(base, size, tower, seed);
  Box bounds{base.x, base.y, base.x, base.y};
  for (const Puff &p : puffs) {
    bounds.left = std::min(bounds.left, p.centre.x - p.radius);
    bounds.right = std::max(bounds.right, p.centre.x + p.radius);
    bounds.top = std::min(bounds.top, p.centre.y - p.radius);
  }
  const float bottom = base.y, blend = size * 0.08f;
  // Captures the puffs by value, so the shapes built on it do not depend on this function's
  // locals. The huge starting distance leaves the first puff's own distance unchanged.
  const auto field = [puffs, blend](Vec2 q) {
    float d = 1e9f;
    for (const Puff &p : puffs)
      d = SmoothMin(d, std::hypot(q.x - p.centre.x, q.y - p.centre.y) - p.radius, blend);
    return d;
  };
  // The larger of the two distances cuts away whatever lies below the base, which makes the
  // underside flat.
  const Shape cloud{[field, bottom](Vec2 q) { return std::max(field(q), q.y - bottom); }, bounds};
  const float top = bounds.top;
  Fill(image, cloud, Linear({0, top}, {0, bottom}, {{0, Mix(shade, light, 0.5f)}, {1, shade}}), 1,
       1.5f);
  // Cel shading: each puff's lit cap, up and to the left, leaves its shadow showing
  // along the lower right.
  for (const Puff &p : puffs) {
    // The cap is shifted by about 0.34 radii, so toward the lower right it ends 0.9 - 0.34 = 0.56
    // radii from the puff's centre. On the opposite side it passes the puff's edge, hence the clip
    // to the cloud.
    const Shape cap = Intersect(
        Circle({p.centre.x - p.radius * 0.22f, p.centre.y - p.radius * 0.26f}, p.radius * 0.9f),
        cloud);
    // 0 at the base and 1 at the cloud's top, so higher puffs get the purer light.
    const float lift = std::clamp((bottom - p.centre.y) / (bottom - top), 0.0f, 1.0f);
    Fill(image, cap, Solid(Mix(Mix(shade, light, 0.7f), light, lift)), 1, 2.5f);
  }
  Fill(image, cloud, Linear({0, bottom - size * 0.5f}, {0, bottom}, {{0, light}, {1, shade}}),
       0.35f, 1.5f);
}

void PaintSea(Image &image, int horizonY, Color far, Color near, Color glint, uint32_t seed) {
  const float h = static_cast<float>(image.height() - horizonY);
  for (int y = horizonY; y < image.height(); ++y) {
    const float depth = (y - horizonY) / h;
    for (int x = 0; x < image.width(); ++x) {
      // The vertical noise step falls from 3 at the horizon to about 0.8 at the bottom, so ripples
      // are thin far away and broader close by.
      const float ripple = ValueNoise(x * 0.25f, y * (3.0f - depth * 2.2f), 6, seed);
      Color c = Mix(far, near, std::pow(depth, 0.7f));
      c = Mix(c, Scale(c, 0.82f), ripple * 0.6f);
      image.Blend(x, y, c, 1);
    }
  }
  for (int i = 0; i < 260; ++i) {
    const float depth = Hash(i, 7, seed);
    // Squaring depth crowds the glints toward the horizon: a depth of 0.5 lands at 0.225 of the
    // sea's height, plus the 2 pixels that keep glints off the horizon line.
    const float y = horizonY + 2 + depth * depth * h * 0.9f;
    const float x = Hash(i, 8, seed) * image.width();
    const float len = 4 + 26 * depth * Hash(i, 9, seed);
    Fill(image, Stroke({{x, y}, {x + len, y}}, 1 + depth * 1.5f), Solid(glint),
         0.35f + 0.5f * Hash(i, 10, seed));
  }
}

void PaintLighthouse(Image &image, float x, float groundY, float height, Color body, Color band,
                     Color shade, bool lit) {
  const float baseHalf = height * 0.14f, topHalf = height * 0.09f;
  // The parts stack up to exactly `height`: tower 0.78, gallery offset 0.02, lantern 0.12 and roof
  // 0.08. Changing one share changes the total.
  const float towerTop = groundY - height * 0.78f;
  const Shape tower = Polygon({{x - topHalf, towerTop},
                               {x + topHalf, towerTop},
                               {x + baseHalf, groundY},
                               {x - baseHalf, groundY}});
  const Paint shaded = Linear({x - baseHalf, 0}, {x + baseHalf, 0},
                              {{0, Mix(body, shade, 0.15f)}, {0.45f, body}, {1, shade}});
  Fill(image, tower, shaded);
  for (int i = 0; i < 2; ++i) {
    const float y0 = towerTop + height * (0.16f + 0.26f * i), y1 = y0 + height * 0.1f;
    // The strip is far wider than the tower and is cut to it, so each band follows the taper. Its
    // gradient spans the same x range as the body's, which keeps the shading aligned.
    Fill(image,
         Intersect(
             tower,
             Polygon({{x - height, y0}, {x + height, y0}, {x + height, y1}, {x - height, y1}})),
         Linear({x - baseHalf, 0}, {x + baseHalf, 0},
                {{0, band}, {0.45f, band}, {1, Mix(band, shade, 0.6f)}}));
  }
  const float gallery = towerTop - height * 0.02f;
  Fill(image,
       RoundedRect({x - topHalf * 1.5f, gallery - height * 0.025f, x + topHalf * 1.5f,
                    gallery + height * 0.02f},
                   1),
       Solid(Mix(band, shade, 0.4f)));
  const float lanternTop = gallery - height * 0.12f;
  const Color glass = lit ? Rgb(255, 236, 170) : Mix(body, shade, 0.5f);
  Fill(image,
       RoundedRect({x - topHalf * 0.8f, lanternTop, x + topHalf * 0.8f, gallery - height * 0.02f},
                   1),
       Solid(glass));
  Fill(image,
       Polygon({{x - topHalf * 1.05f, lanternTop},
                {x + topHalf * 1.05f, lanternTop},
                {x, lanternTop - height * 0.08f}}),
       Solid(Mix(band, shade, 0.3f)));
  if (lit)
    Fill(image, Circle({x, (lanternTop + gallery) / 2}, height * 0.35f),
         Radial({x, (lanternTop + gallery) / 2}, height * 0.35f,
                {{0, Rgb(255, 240, 190)}, {1, Rgb(255, 220, 150)}}),
         0.45f, height * 0.3f);
}

void PaintStars(Image &image, int bottomY, int count, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    const float x = Hash(i, 1, seed) * image.width();
    const float depth = Hash(i, 2, seed);
    // Squared so that stars thin out downward: a depth of 0.5 gives a quarter of bottomY.
    const float y = depth * depth * bottomY;
    const float bright = 0.3f + 0.7f * Hash(i, 3, seed) * (1 - depth * 0.6f);
    const float r = 0.5f + 1.1f * Hash(i, 4, seed) * Hash(i, 5, seed);
    const Color c = Mix(Rgb(255, 255, 255), Rgb(200, 215, 255), Hash(i, 6, seed));
    Fill(image, Circle({x, y}, r), Solid(c), bright);
    // A radius above 1.1 needs the product of the two hashes to exceed about 0.55, so few stars
    // get this faint glow.
    if (r > 1.1f)
      Fill(image, Circle({x, y}, r * 4), Solid(c), bright * 0.25f, r * 4);
  }
}
