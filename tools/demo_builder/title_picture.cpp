// The title screen: the lighthouse at dusk, lanterns drifting on the sea, the name.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace {

// Paints the 800 by 600 title screen in layers: dusk sky and sea, the lighthouse beam, the cape,
// lanterns, a dim panel and finally the lettering. Every helper draws onto the same image, so
// later calls cover earlier ones.
constexpr int kHorizon = 334;

void PaintDusk(Image &image) {
  FillAll(image, Linear({0, 0}, {0, kHorizon},
                        {{0, Rgb(14, 20, 64)},
                         {0.45f, Rgb(46, 52, 122)},
                         {0.8f, Rgb(150, 92, 148)},
                         {1, Rgb(240, 150, 120)}}));
  PaintStars(image, 220, 140, 61);
  const Vec2 moon{650, 86};
  Fill(image, Circle(moon, 60), Solid(Rgb(255, 240, 200)), 0.25f, 50);
  // Cutting a circle of radius 19, shifted right and up, out of one of radius 22 leaves a crescent
  // lit at the lower left.
  Fill(image, Subtract(Circle(moon, 22), Circle({moon.x + 10, moon.y - 6}, 19)),
       Solid(Rgb(255, 244, 210)));
  PaintSea(image, kHorizon, Rgb(90, 70, 120), Rgb(10, 16, 44), Rgb(200, 150, 170), 62);
}

void PaintBeam(Image &image, Vec2 from) {
  // Widens from 6 pixels at the source to 130 at x 820, which is past the right edge, so the
  // beam's end never shows.
  const Shape beam = Polygon(
      {{from.x, from.y - 3}, {820, from.y - 120}, {820, from.y + 10}, {from.x, from.y + 3}});
  Fill(image, beam,
       Linear(from, {820, from.y - 50}, {{0, Rgb(255, 240, 190)}, {1, Rgb(120, 120, 200)}}), 0.36f,
       14);
}

void PaintCape(Image &image) {
  // Starts left of the picture and slopes down to 4 pixels below the horizon, so the tip meets the
  // water without a gap.
  const Shape cape =
      Polygon(Join({{{-10, 600}},
                    Bezier({-10, 270}, {60, 262}, {150, 256}, {210, 262}),
                    Bezier({210, 262}, {250, 276}, {270, 320}, {300, kHorizon + 4.0f}),
                    {{260, 600}}}));
  Fill(image, cape, Linear({0, 260}, {0, 600}, {{0, Rgb(40, 30, 66)}, {1, Rgb(10, 10, 28)}}));
  PaintLighthouse(image, 120, 262, 180, Rgb(214, 200, 220), Rgb(170, 70, 90), Rgb(60, 50, 90),
                  true);
}

void PaintLanterns(Image &image) {
  const struct {
    // Centre and scale; every size below is a multiple of s.
    float x, y, s;
  } lanterns[] = {{530, 370, 5}, {610, 392, 6},  {700, 380, 5.5f}, {500, 430, 8},  {590, 470, 10},
                  {720, 440, 9}, {650, 540, 13}, {530, 580, 12},   {760, 510, 11}, {310, 360, 4}};
  for (const auto &l : lanterns) {
    // Reflections fade as they descend: for s 10 at y 470 the dashes run from y 489 to 525, with
    // opacity falling from 0.4 to 0.08.
    for (int k = 1; k <= 5; ++k)
      Fill(image,
           Stroke({{l.x - l.s * 0.7f, l.y + l.s * (1 + k * 0.9f)},
                   {l.x + l.s * 0.7f, l.y + l.s * (1 + k * 0.9f)}},
                  l.s * 0.25f),
           Solid(Rgb(255, 180, 90)), 0.4f / k);
    Fill(image, Circle({l.x, l.y}, l.s * 4), Solid(Rgb(255, 170, 80)), 0.3f, l.s * 3.5f);
    Fill(
        image,
        RoundedRect({l.x - l.s * 0.6f, l.y - l.s, l.x + l.s * 0.6f, l.y + l.s * 0.5f}, l.s * 0.15f),
        Linear({0, l.y - l.s}, {0, l.y + l.s * 0.5f},
               {{0, Rgb(255, 246, 200)}, {1, Rgb(255, 170, 80)}}));
    // The base starts 0.05 s above the body's lower edge, so the two overlap.
    Fill(image,
         RoundedRect({l.x - l.s * 0.85f, l.y + l.s * 0.45f, l.x + l.s * 0.85f, l.y + l.s * 0.8f},
                     l.s * 0.1f),
         Solid(Rgb(70, 40, 40)));
  }
}

void PaintName(Image &image, const Lettering &lettering) {
  const Mask name = lettering.Render("夏灯りの約束", 70, 24, 6);
  const int x = (800 - name.width) / 2 + 60, y = 88;
  // Glow, outline and face share one position and must be applied in this order, widest first.
  Apply(image, Blur(Dilate(name, 6), 12), x, y, Solid(Rgb(255, 190, 120)), 0.55f);
  Apply(image, Dilate(name, 3), x, y, Solid(Rgb(60, 36, 80)));
  Apply(image, name, x, y,
        Linear({0, static_cast<float>(y + 24)}, {0, static_cast<float>(y + 24 + 70)},
               {{0, Rgb(255, 252, 236)}, {1, Rgb(255, 208, 150)}}));
  const Mask reading = lettering.Render("NATSUAKARI  NO  YAKUSOKU", 15, 4, 4);
  // Half the difference in widths centres the reading under the name, whatever size either mask
  // comes out.
  const int rx = x + (name.width - reading.width) / 2, ry = y + name.height - 10;
  Apply(image, Dilate(reading, 1.5f), rx, ry, Solid(Rgb(40, 30, 70)), 0.8f);
  Apply(image, reading, rx, ry, Solid(Rgb(255, 226, 200)));
}

} // namespace

Image PaintTitle(const Lettering &lettering) {
  Image image(800, 600);
  PaintDusk(image);
  // Shares x 120 with the tower in PaintCape, so move both together. Painting it before the cape
  // lets the tower cover its start.
  PaintBeam(image, {120, 180});
  PaintCape(image);
  PaintLanterns(image);
  // A quiet place under the menu, so that its items read on any picture.
  Fill(image, RoundedRect({318, 350, 484, 566}, 20), Solid(Rgb(6, 8, 26)), 0.45f, 24);
  PaintName(image, lettering);
  return image;
}
