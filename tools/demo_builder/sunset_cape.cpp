// The cape at sunset: the lighthouse on its cliff, the sun going down into the sea.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace {

// Paints an 800 by 600 evening scene from back to front. Each helper draws over the same image, so
// the call order in PaintSunsetCape is the depth order: sky, sea, cliff with its lighthouse, then
// gulls. The sky and the water share the horizon and the sun's centre, which keeps the disc, its
// glow and its reflection in line.
constexpr int kHorizon = 372;
// The disc has radius 34 and so reaches y 390, 18 pixels past the horizon; the sea is painted
// afterwards, over that part.
constexpr Vec2 kSun{250, 356};

void PaintSky(Image &image) {
  FillAll(image, Linear({0, 0}, {0, kHorizon},
                        {{0, Rgb(52, 46, 110)},
                         {0.35f, Rgb(150, 80, 140)},
                         {0.7f, Rgb(246, 130, 110)},
                         {1, Rgb(255, 196, 120)}}));
  Fill(image, Circle(kSun, 300), Solid(Rgb(255, 200, 130)), 0.45f, 300);
  // Long evening clouds, lit from below.
  const struct {
    float x, y, w, h;
  } strata[] = {{120, 120, 170, 12}, {400, 70, 220, 10},  {560, 170, 160, 11},
                {90, 230, 140, 9},   {470, 260, 200, 10}, {260, 300, 170, 6}};
  for (const auto &s : strata) {
    // A flat body with a taller lump to the left and another to the right, all scaled from w and
    // h. The first cloud's left lump is centred at (69, 109.2).
    const Shape cloud =
        Union(Union(Ellipse({s.x, s.y}, s.w, s.h),
                    Ellipse({s.x - s.w * 0.3f, s.y - s.h * 0.9f}, s.w * 0.45f, s.h * 1.3f)),
              Ellipse({s.x + s.w * 0.35f, s.y - s.h * 0.5f}, s.w * 0.35f, s.h * 1.1f));
    Fill(image, cloud,
         Linear({0, s.y - s.h}, {0, s.y + s.h},
                {{0, Rgb(120, 70, 120)}, {0.6f, Rgb(236, 120, 120)}, {1, Rgb(255, 190, 140)}}),
         0.85f, 3);
  }
  Fill(image, Circle(kSun, 34),
       Radial(kSun, 34, {{0, Rgb(255, 250, 220)}, {1, Rgb(255, 214, 140)}}));
}

void PaintWater(Image &image) {
  PaintSea(image, kHorizon, Rgb(186, 110, 120), Rgb(64, 44, 92), Rgb(255, 200, 150), 12);
  // The sun's path on the water.
  for (int i = 0; i < 180; ++i) {
    // Squaring depth bunches the strokes toward the horizon: 0.5 gives y 431, only a quarter of
    // the way down. The second Hash argument differs for each property, so that position, length
    // and opacity vary separately.
    const float depth = Hash(i, 1, 13);
    const float y = kHorizon + 2 + depth * depth * 228;
    const float spread = 10 + depth * 90;
    const float x = kSun.x + (Hash(i, 2, 13) * 2 - 1) * spread;
    const float len = 6 + 30 * depth * Hash(i, 3, 13);
    Fill(image, Stroke({{x - len / 2, y}, {x + len / 2, y}}, 1.2f + depth * 1.8f),
         Solid(Mix(Rgb(255, 236, 190), Rgb(255, 170, 110), depth)), 0.5f + 0.5f * Hash(i, 4, 13));
  }
  Fill(image,
       Polygon({{kSun.x - 34, kHorizon},
                {kSun.x + 34, kHorizon},
                {kSun.x + 20, kHorizon + 4},
                {kSun.x - 20, kHorizon + 4}}),
       Solid(Rgb(255, 226, 170)), 0.8f);
}

void PaintCliff(Image &image) {
  // The 372 here is the horizon's height written out, so a change to kHorizon must be repeated in
  // this outline.
  const Shape cliff = Polygon(Join({{{430, 600}},
                                    Bezier({430, 600}, {470, 470}, {520, 420}, {560, 372}),
                                    Bezier({560, 372}, {600, 330}, {700, 318}, {800, 312}),
                                    {{800, 600}}}));
  // Darkens from y 320 to 600, with noise mixing in a redder rock tint at half strength.
  Fill(image, cliff, [](Vec2 p) {
    const float n = Fractal(p.x, p.y, 30, 17);
    return Mix(Mix(Rgb(74, 48, 70), Rgb(40, 28, 50), std::clamp((p.y - 320) / 280, 0.0f, 1.0f)),
               Rgb(110, 64, 80), n * 0.5f);
  });
  // Grass on top catches the last light.
  const Shape grass = Polygon(Join({Bezier({548, 386}, {600, 332}, {700, 318}, {800, 312}),
                                    {{800, 336}},
                                    Bezier({800, 336}, {700, 340}, {620, 352}, {566, 394})}));
  Fill(image, grass, Linear({560, 0}, {800, 0}, {{0, Rgb(150, 120, 60)}, {1, Rgb(96, 92, 52)}}));
  PaintLighthouse(image, 676, 322, 250, Rgb(255, 226, 200), Rgb(200, 70, 70), Rgb(120, 76, 110),
                  true);
  // Rocks at the waterline.
  const struct {
    // Centres and radii. The third rock lies inside the cliff's outline, so the rocks must follow
    // the cliff.
    float x, y, rx, ry;
  } rocks[] = {{410, 590, 60, 22}, {360, 600, 40, 14}, {480, 560, 36, 16}};
  for (const auto &r : rocks)
    Fill(image, Ellipse({r.x, r.y}, r.rx, r.ry),
         Linear({0, r.y - r.ry}, {0, r.y + r.ry}, {{0, Rgb(120, 70, 80)}, {1, Rgb(36, 24, 44)}}));
}

void PaintGulls(Image &image) {
  const Vec2 gulls[] = {{120, 180}, {160, 200}, {96, 214}};
  for (Vec2 g : gulls)
    Fill(
        image,
        Stroke(
            Join({Bezier({g.x - 12, g.y - 2}, {g.x - 8, g.y - 7}, {g.x - 3, g.y - 5}, {g.x, g.y}),
                  Bezier({g.x, g.y}, {g.x + 3, g.y - 5}, {g.x + 8, g.y - 7}, {g.x + 12, g.y - 2})}),
            1.8f),
        Solid(Rgb(60, 40, 70)));
}

} // namespace

// The helpers use literal pixel positions, so another image size would mean reworking them too.
Image PaintSunsetCape() {
  Image image(800, 600);
  PaintSky(image);
  PaintWater(image);
  PaintCliff(image);
  PaintGulls(image);
  return image;
}
