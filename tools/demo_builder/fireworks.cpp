// Fireworks over the night sea, seen from the lighthouse.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace {

constexpr int kHorizon = 400;

// `core` is the colour toward the centre of the rays and `colour` the one at their tips, also used
// for glow and reflection. `seed` fixes the scatter of both the rays and the reflection.
struct Burst {
  Vec2 centre;
  float radius;
  Color colour, core;
  uint32_t seed;
};

void PaintBurst(Image &image, const Burst &b, float fade = 1) {
  Fill(image, Circle(b.centre, b.radius * 1.3f), Solid(b.colour), 0.22f * fade, b.radius * 1.1f);
  const int rays = 56;
  for (int i = 0; i < rays; ++i) {
    // The scatter is at most 0.6 of the gap between two rays, so they look uneven but keep their
    // order around the circle.
    const float a = 6.2832f * (i + Hash(i, 1, b.seed) * 0.6f) / rays;
    const float reach = b.radius * (0.8f + 0.25f * Hash(i, 2, b.seed));
    const int steps = 12;
    Vec2 last{};
    for (int k = 0; k <= steps; ++k) {
      // Rays start at 0.3 of their length, which leaves the middle open for the faint glow added
      // last.
      const float t = 0.3f + 0.7f * k / steps;
      // The sparks droop with the square of `t`, as if falling: a burst of radius 120 sinks 14.4
      // px at the tips and 1.3 px at the start. The tip below repeats this formula for t = 1, so
      // both must change together.
      const Vec2 p{b.centre.x + std::cos(a) * reach * t,
                   b.centre.y + std::sin(a) * reach * t + t * t * b.radius * 0.12f};
      // The first point only sets `last`. Each later piece is wider and stronger than the one
      // before.
      if (k > 0)
        Fill(image, Stroke({last, p}, 0.8f + 1.8f * t), Solid(Mix(b.core, b.colour, t)),
             (0.2f + 0.8f * t * t) * fade);
      last = p;
    }
    const Vec2 tip{b.centre.x + std::cos(a) * reach,
                   b.centre.y + std::sin(a) * reach + b.radius * 0.12f};
    Fill(image, Circle(tip, 5), Solid(b.colour), 0.5f * fade, 5);
    Fill(image, Circle(tip, 1.8f), Solid(Rgb(255, 255, 240)), fade);
  }
  Fill(image, Circle(b.centre, b.radius * 0.3f), Solid(b.colour), 0.15f * fade, b.radius * 0.3f);
}

void PaintReflection(Image &image, const Burst &b) {
  for (int i = 0; i < 90; ++i) {
    const float depth = Hash(i, 3, b.seed);
    // Squaring the depth crowds the dashes toward the horizon: 0.5 gives y 450.5, halfway down the
    // range would be 498. Nearer dashes are also longer and spread wider.
    const float y = kHorizon + 3 + depth * depth * 190;
    const float x = b.centre.x + (Hash(i, 4, b.seed) * 2 - 1) * b.radius * (0.5f + depth);
    const float len = 4 + 20 * depth;
    Fill(image, Stroke({{x - len / 2, y}, {x + len / 2, y}}, 1 + depth * 1.5f), Solid(b.colour),
         0.25f + 0.4f * Hash(i, 5, b.seed) * (1 - depth * 0.5f));
  }
}

void PaintShore(Image &image) {
  Fill(image,
       Polygon(Join({{{0, kHorizon + 1.0f}},
                     Bezier({0, kHorizon - 8.0f}, {120, kHorizon - 22.0f}, {240, kHorizon - 6.0f},
                            {330, kHorizon + 1.0f})})),
       Solid(Rgb(18, 22, 44)));
  for (int i = 0; i < 70; ++i) {
    const float x = Hash(i, 1, 31) * 300;
    // The lights climb highest near x 130, where the land rises: up to 10 px there, but only 1.5
    // px at x 300.
    const float y = kHorizon - 2 - Hash(i, 2, 31) * 10 * (1 - std::abs(x - 130) / 200);
    Fill(image, Circle({x, y}, 0.9f + Hash(i, 3, 31)), Solid(Rgb(255, 210, 140)), 0.9f);
  }
}

void PaintRailing(Image &image) {
  const Color iron = Rgb(16, 18, 34);
  Fill(image, Polygon({{0, 520}, {800, 492}, {800, 600}, {0, 600}}), Solid(Rgb(22, 24, 40)));
  Fill(image, Stroke({{-10, 446}, {810, 420}}, 6), Solid(iron));
  Fill(image, Stroke({{-10, 486}, {810, 458}}, 3), Solid(iron));
  for (int i = 0; i <= 16; ++i) {
    const float x = i * 50.0f;
    // Follows the slope of the upper rail, 26 px across the picture, so each post begins inside
    // the rail. Changing the rail's ends means changing this too.
    const float top = 446 - x * 26 / 810;
    Fill(image, Stroke({{x, top}, {x, top + 90}}, 4), Solid(iron));
  }
  Fill(image, Stroke({{-10, 445}, {810, 419}}, 1.5f), Solid(Rgb(90, 80, 120)), 0.8f);
}

} // namespace

Image PaintFireworks() {
  Image image(800, 600);
  FillAll(image, Linear({0, 0}, {0, kHorizon},
                        {{0, Rgb(8, 10, 34)}, {0.7f, Rgb(20, 26, 70)}, {1, Rgb(44, 46, 96)}}));
  PaintStars(image, kHorizon - 40, 160, 41);
  PaintSea(image, kHorizon, Rgb(26, 30, 66), Rgb(8, 10, 26), Rgb(90, 100, 150), 42);
  const Burst bursts[] = {
      {{250, 170}, 120, Rgb(255, 120, 170), Rgb(255, 240, 200), 1},
      {{560, 120}, 95, Rgb(255, 206, 90), Rgb(255, 250, 220), 2},
      {{660, 300}, 60, Rgb(120, 220, 255), Rgb(230, 250, 255), 3},
      {{420, 290}, 48, Rgb(150, 255, 150), Rgb(240, 255, 230), 4},
  };
  for (const Burst &b : bursts)
    PaintBurst(image, b);
  // A fading burst at half strength. It is not in `bursts`, so it gets no reflection.
  PaintBurst(image, {{110, 330}, 40, Rgb(255, 170, 80), Rgb(255, 240, 200), 5}, 0.5f);
  for (const Burst &b : bursts)
    PaintReflection(image, b);
  // The shore goes over the reflections and the railing over everything, as the nearest thing to
  // the viewer.
  PaintShore(image);
  PaintRailing(image);
  return image;
}
