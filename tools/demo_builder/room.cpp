// Grandmother's room on a summer morning: tatami, the open veranda, the sea beyond.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace {

// Points move towards this pixel as depth grows, and anything at eye height lands on its row, y =
// 280.
constexpr Vec2 kVanish{400, 280};
// Eye height, back wall depth and ceiling height are in room units; kLens scales those units to
// pixels at depth 1.
constexpr float kEye = 120, kLens = 2, kBack = 2.5f, kCeiling = 260;

// Projects a room position to the screen by dividing by depth, so z must be above zero. The left
// top of the opening, At(-260, 200, 2.5), lands at (192, 216).
Vec2 At(float across, float up, float z) {
  return {kVanish.x + kLens * across / z, kVanish.y + kLens * (kEye - up) / z};
}

// The corners must go round the outline in order, or the sides would cross.
Shape Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  return Polygon({a, b, c, d});
}

// Squeezing x and stretching y before the noise draws the grain out sideways: with a scale of 30,
// features are about 200 pixels long and 15 high. The light colour's share never falls below 0.4.
Paint Wood(Color light, Color dark, float grainScale, uint32_t seed) {
  return [=](Vec2 p) {
    const float g = Fractal(p.x * 0.15f, p.y * 2, grainScale, seed, 3);
    return Mix(dark, light, 0.4f + 0.6f * g);
  };
}

// The near edges at depth 0.3 project far outside the picture, so the surfaces run off it and Fill
// clips them. The joints and borders come after the surface they lie on, since later fills cover
// earlier ones.
void PaintShell(Image &image) {
  const Color plaster = Rgb(222, 200, 160);
  // Ceiling boards, floor, side walls, back wall.
  Fill(image,
       Quad(At(-420, kCeiling, 0.3f), At(420, kCeiling, 0.3f), At(420, kCeiling, kBack),
            At(-420, kCeiling, kBack)),
       Wood(Rgb(170, 124, 80), Rgb(120, 82, 52), 30, 91));
  // Each joint keeps its place across the room from front to back, so perspective draws them
  // together towards the vanishing point.
  for (int i = -5; i <= 5; ++i)
    Fill(image, Stroke({At(i * 80.0f, kCeiling, 0.3f), At(i * 80.0f, kCeiling, kBack)}, 1.5f),
         Solid(Rgb(90, 60, 40)), 0.7f);
  for (int side = -1; side <= 1; side += 2)
    Fill(image,
         Quad(At(side * 420.0f, kCeiling, 0.3f), At(side * 420.0f, kCeiling, kBack),
              At(side * 420.0f, 0, kBack), At(side * 420.0f, 0, 0.3f)),
         Linear({0, 0}, {0, 600},
                {{0, Mix(plaster, Rgb(0, 0, 0), 0.18f)}, {1, Mix(plaster, Rgb(0, 0, 0), 0.3f)}}));
  Fill(image,
       Quad(At(-420, kCeiling, kBack), At(420, kCeiling, kBack), At(420, 0, kBack),
            At(-420, 0, kBack)),
       [plaster](Vec2 p) {
         return Mix(plaster, Scale(plaster, 0.92f), Fractal(p.x, p.y, 6, 92, 2));
       });
  // Tatami: straw green with dark borders.
  Fill(image, Quad(At(-420, 0, kBack), At(420, 0, kBack), At(420, 0, 0.3f), At(-420, 0, 0.3f)),
       [](Vec2 p) {
         // A sine over screen rows gives a band about every 3.7 pixels. Together with the noise,
         // the mix stays between 0 and 0.8.
         const float weave = 0.5f + 0.5f * std::sin(p.y * 1.7f);
         return Mix(Rgb(196, 190, 120), Rgb(170, 166, 98),
                    weave * 0.5f + Fractal(p.x, p.y, 8, 93, 2) * 0.3f);
       });
  const Color border = Rgb(40, 56, 40);
  // The borders are 280 units apart, which makes three mats across the room.
  for (float x : {-420.0f, -140.0f, 140.0f, 420.0f})
    Fill(image, Stroke({At(x, 0, kBack), At(x, 0, 0.3f)}, 3), Solid(border));
  // Dividing by depth thins the far lines: 5 pixels at 0.8, but 1.6 at the back wall.
  for (float z : {kBack, 1.4f, 0.8f})
    Fill(image, Stroke({At(-420, 0, z), At(420, 0, z)}, 4 / z), Solid(border));
}

// Paints the view from far to near, then the woodwork and glass over it. It covers part of the
// back wall, so it must follow PaintShell.
void PaintOpening(Image &image) {
  const float half = 260, top = 200;
  // The corners come out at (192, 216) and (608, 376), an opening of 416 by 160 pixels. The
  // offsets below are pixels from these corners.
  const Vec2 tl = At(-half, top, kBack), br = At(half, 0, kBack);
  const Shape opening = RoundedRect({tl.x, tl.y, br.x, br.y}, 0);
  // The horizon lies 42 percent of the way down, at about y = 283.
  const float horizonY = tl.y + (br.y - tl.y) * 0.42f;
  Fill(image, opening,
       Linear({0, tl.y}, {0, horizonY}, {{0, Rgb(70, 150, 230)}, {1, Rgb(190, 226, 250)}}));
  // The clouds reach below the horizon; the sea and the hill painted next cover their lower parts.
  // Intersect keeps them within the opening.
  Fill(image, Intersect(Ellipse({tl.x + 120, horizonY - 4}, 90, 34), opening),
       Solid(Rgb(250, 252, 255)), 0.9f, 4);
  Fill(image, Intersect(Ellipse({tl.x + 300, horizonY - 14}, 60, 18), opening),
       Solid(Rgb(250, 252, 255)), 0.8f, 4);
  Fill(image, RoundedRect({tl.x, horizonY, br.x, horizonY + 26}, 0),
       Linear({0, horizonY}, {0, horizonY + 26}, {{0, Rgb(70, 140, 190)}, {1, Rgb(40, 110, 170)}}));
  // The curve forms the ridge from left to right, and the two added corners close the shape along
  // the bottom.
  Fill(image,
       Polygon(Join({{{tl.x, br.y - 20}},
                     Bezier({tl.x, horizonY + 30}, {tl.x + 120, horizonY + 10},
                            {br.x - 160, horizonY + 40}, {br.x, horizonY + 18}),
                     {{br.x, br.y - 20}}})),
       [](Vec2 p) { return Mix(Rgb(60, 130, 60), Rgb(110, 170, 80), Fractal(p.x, p.y, 9, 94)); });
  // The boards begin 4 pixels above the hill's lower edge, so no gap shows between them.
  Fill(image, RoundedRect({tl.x, br.y - 24, br.x, br.y}, 0),
       Wood(Rgb(190, 150, 100), Rgb(140, 100, 66), 20, 95));
  // Sunlight falling in across the mats.
  Fill(image,
       Quad(At(-half, 0, kBack), At(half, 0, kBack), At(half + 60, 0, 0.9f),
            At(-half + 140, 0, 0.9f)),
       Solid(Rgb(255, 250, 220)), 0.22f, 8);
  // Posts, lintel and the lattice transom above it.
  const Paint post = Wood(Rgb(150, 100, 60), Rgb(96, 62, 38), 16, 96);
  Fill(image, RoundedRect({tl.x - 12, tl.y, tl.x, br.y}, 0), post);
  Fill(image, RoundedRect({br.x, tl.y, br.x + 12, br.y}, 0), post);
  // Only the height is used: it puts the upper rail at y = 184, and the lattice fills the space
  // down to the lintel.
  const Vec2 transom = At(-half, 240, kBack);
  Fill(image, RoundedRect({tl.x - 12, tl.y - 10, br.x + 12, tl.y}, 0), post);
  Fill(image, RoundedRect({tl.x - 12, transom.y, br.x + 12, transom.y + 5}, 0), post);
  // Fifteen bars split the width into sixteen gaps of 26 pixels; the two ends get none.
  for (int i = 1; i < 16; ++i) {
    const float x = tl.x + (br.x - tl.x) * i / 16;
    Fill(image, Stroke({{x, transom.y + 5}, {x, tl.y - 10}}, 2), Solid(Rgb(110, 72, 44)));
  }
  // Glass doors slid back to each side.
  for (float x0 : {tl.x, br.x - 70}) {
    // At a quarter opacity the view shows through the glass, so it must be painted already.
    Fill(image, RoundedRect({x0, tl.y, x0 + 70, br.y}, 0), Solid(Rgb(230, 240, 250)), 0.25f);
    Fill(image, Outline(RoundedRect({x0 + 2, tl.y + 2, x0 + 68, br.y - 2}, 0), 4), post);
    Fill(image, Stroke({{x0 + 2, (tl.y + br.y) / 2}, {x0 + 68, (tl.y + br.y) / 2}}, 3), post);
  }
}

void PaintWindChime(Image &image) {
  // Only this anchor, about (520, 219), is projected; the rest are pixel offsets. The cord starts
  // 14 pixels higher, at the top of the lintel.
  const Vec2 at = At(150, 196, kBack);
  Fill(image, Stroke({{at.x, at.y - 14}, {at.x, at.y + 6}}, 1), Solid(Rgb(60, 60, 60)));
  // The rectangle cuts off the lowest 7 pixels of the circle, leaving a bowl with a flat open rim.
  Fill(image,
       Intersect(Circle({at.x, at.y + 18}, 13),
                 RoundedRect({at.x - 14, at.y + 4, at.x + 14, at.y + 24}, 0)),
       Radial({at.x - 4, at.y + 12}, 14, {{0, Rgb(240, 250, 255)}, {1, Rgb(150, 200, 230)}}), 0.9f);
  Fill(image, Circle({at.x - 4, at.y + 16}, 3), Solid(Rgb(230, 60, 60)));
  Fill(image, Stroke({{at.x, at.y + 22}, {at.x, at.y + 36}}, 1), Solid(Rgb(60, 60, 60)));
  // The lower edge sits 2 pixels to the right of the upper one, so the paper strip seems to sway.
  Fill(image,
       Polygon({{at.x - 5, at.y + 36},
                {at.x + 5, at.y + 36},
                {at.x + 7, at.y + 70},
                {at.x - 3, at.y + 70}}),
       Solid(Rgb(250, 240, 220)));
  Fill(image, Stroke({{at.x - 2, at.y + 46}, {at.x + 3, at.y + 46}}, 2), Solid(Rgb(60, 110, 200)));
}

void PaintRecordPlayer(Image &image) {
  // From here on positions are plain screen pixels, so changing the perspective constants does not
  // move the record player or the fan.
  const Paint wood = Wood(Rgb(130, 80, 50), Rgb(84, 50, 32), 14, 97);
  Fill(image, RoundedRect({84, 300, 196, 382}, 3), wood);
  Fill(image, Polygon({{84, 300}, {196, 300}, {206, 290}, {96, 290}}), Solid(Rgb(150, 100, 64)));
  Fill(image, Stroke({{92, 330}, {188, 330}}, 1.5f), Solid(Rgb(60, 36, 24)));
  Fill(image, Circle({140, 356}, 3), Solid(Rgb(200, 170, 100)));
  // The turntable with its record, seen from above at a slant.
  Fill(image, Polygon({{92, 292}, {190, 292}, {200, 270}, {108, 270}}), Solid(Rgb(60, 44, 36)));
  // The record, its groove and its label share one centre and are all flattened to about a
  // quarter, which makes them lie in the same plane.
  Fill(image, Ellipse({146, 281}, 30, 8), Solid(Rgb(20, 20, 24)));
  Fill(image, Outline(Ellipse({146, 281}, 20, 5), 0.8f), Solid(Rgb(80, 80, 90)));
  Fill(image, Ellipse({146, 281}, 8, 2.4f), Solid(Rgb(200, 60, 60)));
  Fill(image, Stroke({{186, 272}, {176, 284}, {160, 284}}, 2), Solid(Rgb(200, 200, 210)));
}

void PaintFan(Image &image) {
  const Vec2 c{700, 300};
  const Color body = Rgb(120, 190, 200);
  Fill(image, Stroke({{c.x, c.y + 20}, {c.x, c.y + 100}}, 8), Solid(Rgb(200, 206, 210)));
  Fill(image, Ellipse({c.x, c.y + 106}, 34, 9), Solid(body));
  for (int i = 0; i < 3; ++i) {
    // 2.094 is a third of a turn in radians, and 0.4 tilts the whole set. The same angle turns
    // each ellipse so that its long side points outwards.
    const float a = i * 2.094f + 0.4f;
    Fill(image, Ellipse({c.x + std::cos(a) * 22, c.y + std::sin(a) * 22}, 20, 11, a),
         Solid(Mix(body, Rgb(255, 255, 255), 0.3f)), 0.9f);
  }
  Fill(image, Circle(c, 8), Solid(body));
  Fill(image, Outline(Circle(c, 46), 2.5f), Solid(Rgb(220, 226, 230)));
  // Sixteen wires, 22.5 degrees apart, run from just outside the hub to the ring at 46. The blades
  // reach only 42, so they stay inside the guard, and the wires are drawn over them.
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2832f * i / 16;
    Fill(image,
         Stroke({{c.x + std::cos(a) * 10, c.y + std::sin(a) * 10},
                 {c.x + std::cos(a) * 46, c.y + std::sin(a) * 46}},
                1),
         Solid(Rgb(220, 226, 230)), 0.8f);
  }
}

} // namespace

// The shell comes first because its surfaces fill the whole picture and would hide anything
// painted earlier. The wind chime follows the opening it hangs in front of.
Image PaintRoom() {
  Image image(800, 600);
  PaintShell(image);
  PaintOpening(image);
  PaintWindChime(image);
  PaintRecordPlayer(image);
  PaintFan(image);
  return image;
}
