// The character's two outfits: a white summer dress, and a navy yukata with morning
// glories for the festival.
#include <cmath>

#include "character_parts.h"
#include "noise.h"

namespace hinata {

namespace {

// An arm reaching behind her back: the hands are clasped out of sight.
Shape Arm(float side) {
  // Offsets are measured outward from the middle of the figure, so one outline serves both arms.
  // An offset of 78 becomes x 280 for side 1 and x 124 for side -1.
  const auto x = [side](float dx) { return kMidX + side * dx; };
  return Polygon(Join({Bezier({x(78), 268}, {x(100), 284}, {x(108), 340}, {x(104), 400}),
                       Bezier({x(104), 400}, {x(102), 430}, {x(86), 444}, {x(74), 430}),
                       Bezier({x(74), 430}, {x(72), 380}, {x(64), 330}, {x(60), 300})}));
}

// The gradient's two ends are mirrored with the arm, from 60 to 108 px out, so the shaded skin
// lies next to the body on both sides.
void PaintArms(Image &image) {
  for (float side : {-1.0f, 1.0f})
    Inked(image, Arm(side),
          Linear({kMidX + side * 60, 0}, {kMidX + side * 108, 0},
                 {{0, skinShade}, {0.45f, skin}, {1, skin}}));
}

// Paints a pale-centred disc, five white spokes and a darker rim, in that order. Each layer is
// intersected with `within`, so a flower centred near the edge of the cloth is cut off there
// instead of spilling onto the background.
void PaintFlower(Image &image, Vec2 c, float r, Color petal, const Shape &within) {
  Fill(
      image, Intersect(Circle(c, r), within),
      Radial(c, r,
             {{0, Rgb(255, 255, 255)}, {0.35f, Mix(petal, Rgb(255, 255, 255), 0.5f)}, {1, petal}}));
  for (int i = 0; i < 5; ++i) {
    // 1.2566 is a fifth of a full turn in radians; the added 0.3 tilts the whole star so that no
    // spoke lies exactly level.
    const float a = 1.2566f * i + 0.3f;
    Fill(
        image,
        Intersect(Stroke({c, {c.x + std::cos(a) * r * 0.95f, c.y + std::sin(a) * r * 0.95f}}, 1.2f),
                  within),
        Solid(Rgb(255, 255, 255)), 0.7f);
  }
  Fill(image, Intersect(Outline(Circle(c, r), 1.2f), within),
       Solid(Mix(petal, Rgb(40, 40, 80), 0.4f)), 0.8f);
}

} // namespace

// Works from back to front: the arms go first so that the dress covers their inner edges, then the
// skin, then the cloth, and the ribbon last.
void PaintDress(Image &image) {
  PaintArms(image);
  // Bare chest above the neckline, behind the dress.
  Inked(image, Polygon({{150, 262}, {254, 262}, {246, 312}, {158, 312}}), Solid(skin));
  // The outline runs from the left shoulder along the neckline, down the right side, across the
  // hem and back up the left. Each curve starts where the one before ended; moving a joint means
  // changing both. The waist at y 420 is 128 px wide (138 to 266), the hem at y 580 is 208 px (98
  // to 306).
  const Shape dress = Polygon(Join({{{118, 282}},
                                    Bezier({118, 282}, {126, 268}, {142, 262}, {152, 262}),
                                    Bezier({152, 262}, {160, 292}, {182, 308}, {kMidX, 310}),
                                    Bezier({kMidX, 310}, {222, 308}, {244, 292}, {252, 262}),
                                    Bezier({252, 262}, {262, 262}, {278, 268}, {286, 282}),
                                    Bezier({286, 282}, {284, 340}, {270, 380}, {266, 420}),
                                    Bezier({266, 420}, {290, 480}, {300, 540}, {306, 580}),
                                    {{98, 580}},
                                    Bezier({98, 580}, {104, 540}, {114, 480}, {138, 420}),
                                    Bezier({138, 420}, {134, 380}, {120, 340}, {118, 282})}));
  const Color white = Rgb(252, 252, 250), shade = Rgb(214, 222, 238);
  Inked(image, dress,
        Linear({110, 0}, {300, 0}, {{0, shade}, {0.25f, white}, {0.7f, white}, {1, shade}}));
  // Soft folds in the skirt and under the chest.
  const float folds[][4] = {
      {170, 430, 150, 572}, {200, 432, 196, 572}, {232, 430, 250, 572}, {252, 428, 284, 560}};
  // Each row holds the top point and the bottom point of a fold. The control points sit straight
  // below the top and straight above the bottom, so a fold leaves and arrives vertically: the
  // first runs (170, 430), (170, 480), (150, 512), (150, 572).
  for (const auto &f : folds)
    Fill(image,
         Intersect(
             Stroke(Bezier({f[0], f[1]}, {f[0], f[1] + 50}, {f[2], f[3] - 60}, {f[2], f[3]}), 6),
             dress),
         Solid(shade), 0.7f, 4);
  // A blue trim along the neckline. Its path stays within about 2 px of the dress's edge, and
  // clipping it to the dress keeps it off the skin.
  Fill(image,
       Intersect(Stroke(Join({Bezier({152, 264}, {160, 292}, {182, 306}, {kMidX, 308}),
                              Bezier({kMidX, 308}, {222, 306}, {244, 292}, {252, 264})}),
                        4),
                 dress),
       Solid(Rgb(120, 186, 232)));
  // The ribbon at the waist.
  const Color ribbon = Rgb(110, 176, 228), ribbonShade = Rgb(70, 130, 190);
  // The band is not clipped to the dress. Its ends at x 136 and 268 reach 2 px past the waist at y
  // 420, so it covers the side lines there.
  Inked(image,
        Polygon(Join({Bezier({136, 404}, {170, 410}, {234, 410}, {268, 404}),
                      {{268, 422}},
                      Bezier({268, 422}, {234, 428}, {170, 428}, {136, 422})})),
        Solid(ribbon), 1.4f);
  // Both loops of the bow have their point at (236, 414), where the knot is painted last to hide
  // the join.
  Inked(image, Polygon({{236, 414}, {262, 398}, {266, 430}}), Solid(ribbon), 1.4f);
  Inked(image, Polygon({{236, 414}, {210, 398}, {206, 430}}), Solid(ribbon), 1.4f);
  Inked(image, Polygon({{234, 418}, {244, 418}, {254, 470}, {244, 466}, {238, 474}}),
        Solid(ribbonShade), 1.2f);
  Inked(image, Circle({236, 414}, 6), Solid(ribbonShade), 1.2f);
}

// The order matters: collar on body, flowers on the cloth, then the obi over the flowers at the
// waist. The sleeves come last and hide the ends of the obi, from 74 px out on either side.
void PaintYukata(Image &image) {
  const Color navy = Rgb(40, 52, 110), navyShade = Rgb(26, 34, 78);
  const Shape body = Polygon(Join({Bezier({110, 290}, {130, 266}, {160, 258}, {176, 254}),
                                   {{228, 254}},
                                   Bezier({228, 254}, {244, 258}, {274, 266}, {294, 290}),
                                   {{300, 580}, {104, 580}}}));
  const Paint fabric =
      Linear({104, 0}, {300, 0}, {{0, navyShade}, {0.3f, navy}, {0.75f, navy}, {1, navyShade}});
  Inked(image, body, fabric);
  // Skin in the opening of the collar, and the white under-collar along it.
  const Shape opening = Polygon({{178, 250}, {226, 250}, {208, 330}, {202, 334}});
  Inked(image, opening, Solid(skin), 1.2f);
  Fill(image, Stroke({{180, 250}, {206, 332}}, 9), Solid(Rgb(246, 244, 236)));
  // This side of the collar is painted after the other and crosses over it near (203, 324). The
  // navy stroke is wider than the white one that follows, so it shows as a border on both sides.
  Fill(image, Stroke({{224, 250}, {190, 372}}, 11), Solid(navy));
  Fill(image, Stroke({{224, 250}, {192, 364}}, 7), Solid(Rgb(246, 244, 236)));
  Fill(image, Stroke({{230, 254}, {196, 374}}, 1.4f), Solid(line));
  // Morning glories scattered over the cloth.
  const Shape cloth = Subtract(body, Grow(opening, 6));
  // Growing the opening by 6 px before subtracting it keeps the flowers clear of the skin and a
  // narrow margin around it.
  for (int i = 0; i < 18; ++i) {
    // The second argument of Hash separates x, y and radius, so one index gives three unrelated
    // values. For values from 0 to 1 the centres range over x 110 to 300 and y 270 to 580.
    const Vec2 c{110 + 190 * Hash(i, 1, 101), 270 + 310 * Hash(i, 2, 101)};
    // Every third flower is blue, which makes 6 blue and 12 pink.
    PaintFlower(image, c, 11 + 6 * Hash(i, 3, 101), i % 3 ? Rgb(236, 120, 170) : Rgb(130, 176, 240),
                cloth);
  }
  // The obi and its cord.
  const Shape obi = Polygon(Join({Bezier({106, 352}, {160, 358}, {244, 358}, {298, 352}),
                                  {{298, 414}},
                                  Bezier({298, 414}, {244, 420}, {160, 420}, {106, 414})}));
  Inked(image, obi,
        Linear({0, 352}, {0, 418},
               {{0, Rgb(250, 200, 90)}, {0.5f, Rgb(240, 170, 60)}, {1, Rgb(200, 120, 40)}}));
  // The cord repeats the curve of the obi's top edge 32 px lower, so changing one curve calls for
  // changing the other.
  Fill(image, Intersect(Stroke(Bezier({106, 384}, {160, 390}, {244, 390}, {298, 384}), 5), obi),
       Solid(Rgb(210, 50, 60)));
  // The clasp sits on the middle of the cord, whose curve passes y (384 + 3 * 390 + 3 * 390 + 384)
  // / 8 = 388.5 there.
  Inked(image, Ellipse({202, 388}, 10, 6), Solid(Rgb(120, 200, 170)), 1.2f);
  // Wide sleeves hanging at her sides.
  for (float side : {-1.0f, 1.0f}) {
    const auto x = [side](float dx) { return kMidX + side * dx; };
    const Shape sleeve =
        Polygon(Join({Bezier({x(74), 268}, {x(98), 276}, {x(112), 290}, {x(120), 320}),
                      Bezier({x(120), 320}, {x(124), 380}, {x(124), 430}, {x(122), 470}),
                      Bezier({x(122), 470}, {x(118), 490}, {x(96), 492}, {x(74), 486}),
                      {{x(74), 340}}}));
    Inked(image, sleeve,
          Linear({x(70), 0}, {x(124), 0}, {{0, navyShade}, {0.5f, navy}, {1, navyShade}}));
    for (int i = 0; i < 3; ++i) {
      // Position uses a different seed for each side, so the sleeves do not mirror each other. The
      // radius below uses one seed for both, so flowers of the same index have the same size.
      const Vec2 c{x(82 + 34 * Hash(i, 4, side > 0 ? 103 : 104)),
                   300 + 170 * Hash(i, 5, side > 0 ? 103 : 104)};
      PaintFlower(image, c, 11 + 5 * Hash(i, 6, 105),
                  i % 2 ? Rgb(236, 120, 170) : Rgb(130, 176, 240), sleeve);
    }
    Fill(image,
         Intersect(Stroke(Bezier({x(80), 420}, {x(92), 440}, {x(104), 460}, {x(112), 488}), 3),
                   sleeve),
         Solid(navyShade), 0.8f);
  }
}

} // namespace hinata
