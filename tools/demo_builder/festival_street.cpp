// The shopping street on the night of the summer festival: stalls, strings of lanterns.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace {

constexpr Vec2 kVanish{400, 290};
constexpr float kEye = 160, kLens = 1.9f;
// Distances from the middle of the street, in the units At() takes. The stalls fill the strip from
// 205 to 300, and the crowd stays within 170.
constexpr float kKerb = 250, kFacade = 300, kStallFront = 205;

// Screen position of the street point `across` from the middle, `up` above the
// ground, at distance `z` (1 nearest).
Vec2 At(float across, float up, float z) {
  // Dividing by `z` draws everything toward kVanish, so `z` must be above 0. At(205, 95, 1) gives
  // (789.5, 413.5), and at z 2 it gives (594.75, 351.75). A point 160 up lands on y 290 at any
  // distance, which makes that the eye level.
  return {kVanish.x + kLens * across / z, kVanish.y + kLens * (kEye - up) / z};
}

// An upright wall running along the street at one distance from the middle. The corners go round
// the edge in order, since swapping two would make the outline cross itself.
Shape SideQuad(float across, float up0, float up1, float z0, float z1) {
  return Polygon(
      {At(across, up1, z0), At(across, up1, z1), At(across, up0, z1), At(across, up0, z0)});
}

void PaintBuildings(Image &image) {
  for (int side = -1; side <= 1; side += 2) {
    const float x = side * kFacade;
    // The wall starts at z 0.3, where it is 1900 px from the vanishing point, so its near edge
    // falls well outside the picture.
    Fill(image, SideQuad(x, 0, 520, 0.3f, 40),
         Linear({0, 0}, {0, 600}, {{0, Rgb(24, 20, 38)}, {1, Rgb(44, 32, 44)}}));
    for (int i = 0; i < 14; ++i) {
      // Windows are 0.35 deep and start 0.8 apart. Even with the ledges reaching 0.1 further at
      // both ends they do not overlap, so their painting order is free.
      const float z0 = 0.6f + i * 0.8f, z1 = z0 + 0.35f;
      // `side + 2` is 1 or 3, which gives the two rows of houses different lit windows.
      const bool lit = Hash(i, side + 2, 71) > 0.4f;
      Fill(image, SideQuad(x, 290, 360, z0, z1), Solid(lit ? Rgb(255, 196, 120) : Rgb(38, 36, 58)),
           lit ? 0.85f : 1);
      Fill(image, SideQuad(x, 372, 380, z0 - 0.1f, z1 + 0.1f), Solid(Rgb(16, 14, 24)));
    }
  }
}

// Paints one stall from the wall toward the street: glow, back, goods, counter, front cloth, near
// end, awning. `side` is -1 or 1 and mirrors the across values; `z` is the near end, and the stall
// reaches 0.55 further away.
void PaintStall(Image &image, int side, float z, Color awning) {
  const float s = static_cast<float>(side), depth = 0.55f;
  const float z1 = z + depth;
  Fill(image, Circle(At(s * 240, 120, z + depth / 2), 110 / z), Solid(Rgb(255, 170, 80)), 0.18f,
       90 / z);
  // The lit back of the stall with its goods, then the counter in front of it.
  Fill(image, SideQuad(s * kFacade, 0, 200, z, z1), Solid(Rgb(140, 80, 50)));
  // Set 4 units in front of the back wall. Gradients work in picture pixels, so their ends go
  // through At() as well, here at the stall's near end.
  Fill(image, SideQuad(s * (kFacade - 4), 95, 185, z, z1),
       Linear({0, At(0, 185, z).y}, {0, At(0, 95, z).y},
              {{0, Rgb(255, 236, 180)}, {1, Rgb(250, 170, 90)}}));
  for (int i = 0; i < 5; ++i) {
    const float zi = z + depth * (i + 0.5f) / 5;
    // The distance in tenths serves as the seed. Stalls in a row are 0.75 apart, so each gets its
    // own mix of colours.
    Fill(image, Circle(At(s * (kFacade - 6), 120, zi), 9 / z),
         Solid(Mix(Rgb(230, 60, 60), Rgb(250, 220, 90),
                   Hash(i, side + 3, static_cast<uint32_t>(z * 10)))));
  }
  Fill(image,
       Polygon({At(s * kStallFront, 95, z), At(s * kStallFront, 95, z1), At(s * kFacade, 95, z1),
                At(s * kFacade, 95, z)}),
       Solid(Rgb(200, 140, 90)));
  for (int i = 0; i < 6; ++i) {
    const float a = z + depth * i / 6, b = z + depth * (i + 1) / 6;
    const Color cloth = i % 2 ? Rgb(236, 226, 214) : Mix(awning, Rgb(255, 255, 255), 0.15f);
    Fill(image, SideQuad(s * kStallFront, 0, 95, a, b),
         Linear({0, At(0, 95, z).y}, {0, At(0, 0, z).y}, {{0, cloth}, {1, Scale(cloth, 0.55f)}}));
  }
  // Closes the near end of the counter, the side that faces the viewer, after the striped front
  // has been painted.
  Fill(image,
       Polygon({At(s * kStallFront, 95, z), At(s * kFacade, 95, z), At(s * kFacade, 0, z),
                At(s * kStallFront, 0, z)}),
       Solid(Rgb(70, 36, 28)));
  // Striped awning sloping down toward the street.
  const int stripes = 7;
  // An odd number of stripes puts the awning's own colour at both ends. The cloth falls from 270
  // at the wall to 180 at 165 from the middle, 40 beyond the counter.
  for (int i = 0; i < stripes; ++i) {
    const float a = z + depth * i / stripes, b = z + depth * (i + 1) / stripes;
    Fill(image,
         Polygon({At(s * kFacade, 270, a), At(s * kFacade, 270, b),
                  At(s * (kStallFront - 40), 180, b), At(s * (kStallFront - 40), 180, a)}),
         Solid(i % 2 ? Rgb(250, 242, 232) : awning));
  }
  Fill(image,
       Polygon({At(s * kFacade, 270, z), At(s * (kStallFront - 40), 180, z),
                At(s * (kStallFront - 40), 166, z), At(s * kFacade, 256, z)}),
       Solid(Mix(awning, Rgb(0, 0, 0), 0.3f)));
}

void PaintLanternString(Image &image, float z) {
  const Vec2 left = At(-kFacade, 400, z), right = At(kFacade, 400, z);
  const float sag = 60 / z;
  // 4t(1 - t) is 0 at both ends and 1 in the middle, so the wire hangs exactly `sag` below its
  // ends at the centre: 75 px for z 0.8.
  const auto along = [&](float t) {
    return Vec2{left.x + (right.x - left.x) * t,
                left.y + (right.y - left.y) * t + sag * 4 * t * (1 - t)};
  };
  std::vector<Vec2> wire;
  for (int i = 0; i <= 32; ++i)
    wire.push_back(along(i / 32.0f));
  Fill(image, Stroke(wire, std::max(1.0f, 2.2f / z)), Solid(Rgb(20, 16, 24)));
  const int count = 9;
  for (int i = 0; i < count; ++i) {
    const Vec2 p = along((i + 0.5f) / count);
    const float r = 26 / z;
    // The centre hangs 1.2 r below the wire and the upper cap ends 1.1 r above the centre, so a
    // gap of 0.1 r is left beneath the wire.
    const Vec2 c{p.x, p.y + r * 1.2f};
    // One lantern in three is white, and the distance shifts which one: 2, 5 and 8 at z 0.8, but
    // 0, 3 and 6 at z 1.7.
    const bool white = (i + static_cast<int>(z * 2)) % 3 == 0;
    const Color light = white ? Rgb(255, 246, 220) : Rgb(255, 120, 80);
    const Color dark = white ? Rgb(220, 190, 150) : Rgb(180, 36, 36);
    Fill(image, Circle(c, r * 2.6f), Solid(Rgb(255, 150, 80)), 0.22f, r * 2.2f);
    Fill(image, Ellipse(c, r * 0.8f, r),
         Radial({c.x - r * 0.2f, c.y - r * 0.25f}, r * 1.1f, {{0, light}, {1, dark}}));
    for (int k = -1; k <= 1; ++k)
      Fill(image,
           Stroke({{c.x - r * 0.72f, c.y + k * r * 0.45f}, {c.x + r * 0.72f, c.y + k * r * 0.45f}},
                  std::max(0.6f, r * 0.05f)),
           Solid(dark), 0.5f);
    Fill(image, RoundedRect({c.x - r * 0.42f, c.y - r * 1.1f, c.x + r * 0.42f, c.y - r * 0.86f}, 1),
         Solid(Rgb(30, 24, 24)));
    Fill(image, RoundedRect({c.x - r * 0.42f, c.y + r * 0.86f, c.x + r * 0.42f, c.y + r * 1.1f}, 1),
         Solid(Rgb(30, 24, 24)));
  }
}

void PaintCrowd(Image &image) {
  for (int i = 0; i < 30; ++i) {
    const float z = 3 + 7 * Hash(i, 1, 81);
    const float across = (Hash(i, 2, 81) * 2 - 1) * 170;
    const Vec2 feet = At(across, 0, z);
    // The height is 150 to 175 street units turned into pixels at the same distance as the feet;
    // at z 3, 150 units give 95 px. This is close to the eye level of 160, so near and far heads
    // line up around the horizon.
    const float h = kLens * (150 + 25 * Hash(i, 3, 81)) / z;
    const Color c = Mix(Rgb(36, 28, 48), Rgb(66, 46, 66), Hash(i, 4, 81));
    Fill(image,
         Polygon({{feet.x - h * 0.1f, feet.y},
                  {feet.x - h * 0.14f, feet.y - h * 0.72f},
                  {feet.x + h * 0.14f, feet.y - h * 0.72f},
                  {feet.x + h * 0.1f, feet.y}}),
         Solid(c));
    Fill(image,
         RoundedRect({feet.x - h * 0.15f, feet.y - h * 0.8f, feet.x + h * 0.15f, feet.y - h * 0.6f},
                     h * 0.08f),
         Solid(c));
    Fill(image, Circle({feet.x, feet.y - h * 0.88f}, h * 0.09f), Solid(c));
  }
}

} // namespace

// Paints from far to near without a depth test, so each step covers the ones before it. Moving a
// step changes what hides what.
Image PaintFestivalStreet() {
  Image image(800, 600);
  FillAll(image, Linear({0, 0}, {0, kVanish.y}, {{0, Rgb(10, 12, 40)}, {1, Rgb(56, 40, 82)}}));
  PaintStars(image, 220, 60, 72);
  Fill(image,
       Polygon(
           {At(-kFacade, 0, 0.3f), At(-kFacade, 0, 60), At(kFacade, 0, 60), At(kFacade, 0, 0.3f)}),
       [](Vec2 p) {
         // `t` runs from 0 at the horizon to 1 at the bottom edge. The noise moves faster down the
         // picture than across it, which stretches its patches into level streaks.
         const float t = std::clamp((p.y - kVanish.y) / (600 - kVanish.y), 0.0f, 1.0f);
         const Color c = Mix(Rgb(120, 80, 70), Rgb(74, 58, 66), t);
         return Mix(c, Scale(c, 0.82f), Fractal(p.x * 0.3f, p.y * 2, 12, 73) * 0.6f);
       });
  PaintBuildings(image);
  const Color awnings[] = {Rgb(200, 44, 44), Rgb(40, 100, 190), Rgb(220, 130, 30),
                           Rgb(200, 44, 110)};
  // Far stalls first, so nearer ones overlap them. The right row is set back by 0.3 so that stalls
  // do not face each other exactly, and the colour index shifted by 2 gives each pair different
  // awnings.
  for (int i = 8; i >= 0; --i) {
    PaintStall(image, -1, 0.8f + i * 0.75f, awnings[i % 4]);
    PaintStall(image, 1, 1.1f + i * 0.75f, awnings[(i + 2) % 4]);
  }
  // The haze lies over the distant stalls but under the crowd, which stays dark against it.
  Fill(image, Circle({kVanish.x, kVanish.y + 20}, 120), Solid(Rgb(255, 170, 100)), 0.2f, 110);
  PaintCrowd(image);
  for (int i = 7; i >= 0; --i)
    PaintLanternString(image, 0.8f + i * 0.9f);
  return image;
}
