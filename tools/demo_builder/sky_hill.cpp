// A summer day on the hill above the town: high clouds, the sea, the cape far off.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace {

// Shared by the sky, the sea and the cape, so that they meet on one line.
constexpr int kHorizon = 330;

void PaintFarCape(Image &image) {
  // The foot lies one pixel below the horizon so that no sky shows between land and sea. The first
  // point repeats the start of the curve, and Join drops it.
  const Shape cape = Polygon(Join({{{520, kHorizon + 1.0f}},
                                   Bezier({520, kHorizon + 1.0f}, {580, kHorizon - 14.0f},
                                          {650, kHorizon - 36.0f}, {730, kHorizon - 40.0f}),
                                   {{800, kHorizon - 44.0f}, {800, kHorizon + 1.0f}}}));
  Fill(image, cape, Solid(Rgb(112, 150, 150)));
  // The ground at kHorizon - 39 is close to the height of the cape's crest at x 705; moving the
  // lighthouse sideways means adjusting it.
  PaintLighthouse(image, 705, kHorizon - 39, 46, Rgb(246, 246, 240), Rgb(214, 82, 74),
                  Rgb(160, 176, 182), false);
}

void PaintHill(Image &image) {
  const Shape hill =
      Polygon(Join({Bezier({0, 420}, {220, 392}, {520, 430}, {800, 470}), {{800, 600}, {0, 600}}}));
  // Coloured per pixel: the green darkens over the 180 pixels below y 420, so y 510 is halfway.
  // The clamp covers the part of the crest above 420. Noise then mixes in a lighter green.
  Fill(image, hill, [](Vec2 p) {
    const float n = Fractal(p.x, p.y, 40, 11);
    const Color c =
        Mix(Rgb(92, 160, 72), Rgb(48, 112, 52), std::clamp((p.y - 420) / 180.0f, 0.0f, 1.0f));
    return Mix(c, Rgb(130, 186, 86), n * 0.45f);
  });
  // Grass blades along the crest.
  for (int i = 0; i < 420; ++i) {
    const float x = Hash(i, 1, 21) * 800;
    // A formula stands in for the curve of the outline. At x 400 it gives 420 + 25 - 14 = 431,
    // about ten pixels under the real edge, so the blades there are rooted in the hill.
    const float crest = 420 + (x / 800) * 50 - 14 * std::sin(x / 800 * 3.14f);
    const float y = crest + Hash(i, 2, 21) * 160;
    const float len = 6 + 12 * Hash(i, 3, 21);
    const float lean = (Hash(i, 4, 21) - 0.4f) * 6;
    Fill(image, Stroke({{x, y}, {x + lean, y - len}}, 1.6f),
         Solid(Mix(Rgb(60, 128, 56), Rgb(150, 200, 100), Hash(i, 5, 21))), 0.8f);
  }
  // The road down to the town.
  const Shape road = Polygon(Join({Bezier({300, 600}, {340, 520}, {420, 470}, {520, 440}),
                                   Bezier({548, 444}, {470, 480}, {430, 540}, {470, 600})}));
  Fill(image, road, Linear({0, 440}, {0, 600}, {{0, Rgb(200, 190, 164)}, {1, Rgb(170, 156, 132)}}));
}

void PaintPole(Image &image) {
  Fill(image, Polygon({{652, 150}, {662, 150}, {670, 600}, {644, 600}}),
       Linear({646, 0}, {668, 0},
              {{0, Rgb(120, 110, 100)}, {0.5f, Rgb(96, 88, 80)}, {1, Rgb(66, 60, 56)}}));
  Fill(image, RoundedRect({622, 176, 694, 184}, 2), Solid(Rgb(80, 74, 68)));
  Fill(image, RoundedRect({630, 206, 686, 213}, 2), Solid(Rgb(80, 74, 68)));
  const Color wire = Rgb(52, 56, 64);
  // The wires start at the crossarms and end 10 pixels outside the image, which hides their round
  // ends.
  Fill(image, Stroke(Bezier({625, 178}, {420, 230}, {200, 220}, {-10, 160}), 1.6f), Solid(wire));
  Fill(image, Stroke(Bezier({690, 178}, {740, 196}, {780, 200}, {810, 196}), 1.6f), Solid(wire));
  Fill(image, Stroke(Bezier({633, 208}, {430, 262}, {220, 258}, {-10, 210}), 1.4f), Solid(wire));
  Fill(image, Stroke(Bezier({684, 208}, {740, 226}, {780, 230}, {810, 226}), 1.4f), Solid(wire));
}

// Painted stem first, then leaves, petals and disc, each covering the joint of the one before.
// `turn` squashes the head vertically, as if it were tilted away; 1 would be face on. The stem
// ends at y 620, below the picture.
void PaintSunflower(Image &image, Vec2 head, float size, float turn, uint32_t seed) {
  const Color stem = Rgb(62, 120, 50);
  Fill(image,
       Stroke(Bezier({head.x, head.y}, {head.x + 4, head.y + 60}, {head.x - 6, head.y + 120},
                     {head.x, 620}),
              size * 0.16f),
       Solid(stem));
  for (int side = -1; side <= 1; side += 2) {
    // The left leaf sits one `size` higher than the right one.
    const float y = head.y + size * (1.6f + 0.5f * side) + 20;
    Fill(
        image, Ellipse({head.x + side * size * 0.55f, y}, size * 0.6f, size * 0.22f, side * 0.5f),
        Linear({head.x, y - 10}, {head.x, y + 10}, {{0, Rgb(96, 160, 64)}, {1, Rgb(52, 108, 44)}}));
  }
  const int petals = 18;
  for (int i = 0; i < petals; ++i) {
    const float a = 6.2832f * i / petals + Hash(i, 1, seed) * 0.15f;
    const float reach = size * (0.72f + 0.1f * Hash(i, 2, seed));
    // A petal reaches from about 0.2 to 1.04 of `reach`, so its inner end is hidden under the disc
    // painted later.
    const Vec2 c{head.x + std::cos(a) * reach * 0.62f, head.y + std::sin(a) * reach * 0.62f * turn};
    Fill(image,
         Ellipse(c, reach * 0.42f, size * 0.13f, std::atan2(std::sin(a) * turn, std::cos(a))),
         Solid(Mix(Rgb(255, 196, 30), Rgb(255, 222, 80), Hash(i, 3, seed))));
  }
  Fill(image, Ellipse(head, size * 0.36f, size * 0.36f * turn),
       Radial(head, size * 0.36f, {{0, Rgb(110, 64, 24)}, {1, Rgb(70, 40, 18)}}));
  for (int i = 0; i < 24; ++i) {
    // Steps of 2.4 radians, near the golden angle, with a square-root radius spread the seeds
    // evenly over the disc without visible spokes. The outermost stay inside its 0.36 radius.
    const float a = i * 2.4f, r = size * 0.3f * std::sqrt((i + 0.5f) / 24);
    Fill(image, Circle({head.x + std::cos(a) * r, head.y + std::sin(a) * r * turn}, size * 0.035f),
         Solid(Rgb(150, 96, 40)));
  }
}

} // namespace

// Paints from far to near. The sea covers every row from the horizon down, so the cape and hill
// have to follow it, and the sunflowers come last to stand in front.
Image PaintSkyHill() {
  Image image(800, 600);
  PaintSkyGradient(image, Rgb(38, 104, 200), Rgb(178, 220, 246), kHorizon);
  // The base is 4 pixels above the horizon, so this tallest cloud seems to rise from the sea.
  PaintCloud(image, {200, 326}, 130, 1, Rgb(255, 255, 255), Rgb(168, 184, 212), 3);
  PaintCloud(image, {600, 230}, 60, 0.2f, Rgb(255, 255, 255), Rgb(190, 204, 226), 5);
  PaintCloud(image, {760, 120}, 36, 0, Rgb(250, 252, 255), Rgb(196, 210, 232), 9);
  PaintSea(image, kHorizon, Rgb(60, 124, 176), Rgb(28, 96, 150), Rgb(230, 246, 255), 4);
  PaintFarCape(image);
  PaintHill(image);
  PaintPole(image);
  PaintSunflower(image, {70, 470}, 44, 0.92f, 1);
  PaintSunflower(image, {140, 520}, 38, 0.85f, 2);
  PaintSunflower(image, {20, 545}, 40, 0.9f, 3);
  PaintSunflower(image, {760, 520}, 42, 0.88f, 4);
  return image;
}
