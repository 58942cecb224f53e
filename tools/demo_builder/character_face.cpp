// Eyes, brows, mouth and cheeks for each of the character's expressions.
#include "character_parts.h"

namespace hinata {

namespace {

// The height from which the eyes are measured; y grows downwards, so subtracting moves up.
constexpr float kEyeY = 168;
const Color iris = Rgb(196, 112, 60);
const Color irisDark = Rgb(96, 46, 30);
const Color lip = Rgb(170, 70, 70);

struct EyeShape {
  float top, bottom; // heights above and below eyeY at the middle of the eye
  float irisRadius;
  float droop = 0; // how far the outer corner falls, for a sad look
};

// `side` is -1 for the eye on the viewer's left, whose outer corner points left.
void PaintOpenEye(Image &image, float cx, float side, EyeShape s) {
  // Multiplying by `side` mirrors the eye: at 171 with side -1 the corners are 153 and 186, at 233
  // with side 1 they are 251 and 218. Droop lowers the outer corner only.
  const float outer = cx + side * 18, inner = cx - side * 15, outerY = kEyeY - 2 + s.droop;
  const std::vector<Vec2> upper =
      Bezier({outer, outerY}, {outer - side * 4, kEyeY - s.top + s.droop},
             {inner + side * 6, kEyeY - s.top}, {inner, kEyeY - 4});
  // Runs back from the inner corner to the outer, so that joined to the upper lid it closes the
  // outline.
  const std::vector<Vec2> lower = Bezier({inner, kEyeY - 4}, {inner + side * 2, kEyeY + s.bottom},
                                         {outer - side * 6, kEyeY + s.bottom}, {outer, outerY});
  const Shape white = Polygon(Join({upper, lower}));
  Fill(image, white, Solid(Rgb(255, 255, 255)));
  // One pixel towards the nose from the middle of the eye.
  const Vec2 c{cx - side * 1, kEyeY + s.bottom * 0.1f};
  // Cut to the white because the iris is taller than the opening: with a bottom and radius of 14
  // it reaches 15.4 below kEyeY, past the lower lid. The pupil and the iris rim are cut the same
  // way.
  const Shape irisShape = Intersect(Ellipse(c, s.irisRadius * 0.8f, s.irisRadius), white);
  Fill(image, irisShape,
       Linear({0, c.y - s.irisRadius}, {0, c.y + s.irisRadius},
              {{0, irisDark}, {0.55f, iris}, {1, Rgb(250, 190, 110)}}));
  Fill(image, Intersect(Ellipse(c, s.irisRadius * 0.38f, s.irisRadius * 0.5f), white),
       Solid(Rgb(60, 26, 20)));
  Fill(image, Intersect(Outline(Ellipse(c, s.irisRadius * 0.8f, s.irisRadius), 1.2f), white),
       Solid(irisDark));
  // Shadow of the upper lid, then the lashes.
  Fill(image, Intersect(Stroke(upper, 7), white), Solid(Rgb(200, 180, 200)), 0.6f);
  // The highlights come after the lid's shadow so that it does not dull them. Their offsets ignore
  // `side`, so the light falls from the same direction in both eyes.
  Fill(image, Circle({c.x - 4, c.y - s.irisRadius * 0.45f}, s.irisRadius * 0.3f),
       Solid(Rgb(255, 255, 255)));
  Fill(image, Circle({c.x + 4, c.y + s.irisRadius * 0.45f}, s.irisRadius * 0.15f),
       Solid(Rgb(255, 255, 255)), 0.9f);
  // Not cut to the white, so the lashes cover its upper edge.
  Fill(image, Stroke(upper, 3.6f), Solid(line));
  // The flick at the outer corner rises 4 pixels, but a droop of 5 adds 4 back and leaves it
  // level.
  Fill(image, Stroke({{outer, outerY}, {outer + side * 5, outerY - 4 + s.droop * 0.8f}}, 2.6f),
       Solid(line));
  // Lines only the outer part of the lower lid.
  Fill(image,
       Stroke(Bezier({outer - side * 2, kEyeY + 2}, {outer - side * 4, kEyeY + s.bottom * 0.7f},
                     {outer - side * 8, kEyeY + s.bottom}, {outer - side * 12, kEyeY + s.bottom}),
              1.2f),
       Solid(line), 0.8f);
}

// A single arch, its middle pulled above both corners, with no white or iris beneath.
void PaintClosedEye(Image &image, float cx, float side) {
  const float outer = cx + side * 16, inner = cx - side * 13;
  Fill(image,
       Stroke(Bezier({outer, kEyeY + 4}, {outer - side * 6, kEyeY - 8},
                     {inner + side * 8, kEyeY - 8}, {inner, kEyeY + 2}),
              3.4f),
       Solid(line));
  Fill(image, Stroke({{outer, kEyeY + 4}, {outer + side * 4, kEyeY + 6}}, 2), Solid(line));
}

// `outerY` and `innerY` are heights in the picture, not offsets from the eye.
void PaintBrow(Image &image, float cx, float side, float outerY, float innerY) {
  Fill(image,
       Stroke(Bezier({cx + side * 16, outerY}, {cx + side * 8, outerY - 3},
                     {cx - side * 4, innerY - 3}, {cx - side * 11, innerY}),
              2),
       Solid(Mix(line, hair, 0.4f)), 0.85f);
}

void PaintBlush(Image &image, float strength) {
  // The cheeks lie 48 pixels either side of x = 202, the middle between the eyes.
  for (float x : {154.0f, 250.0f}) {
    Fill(image, Ellipse({x, 194}, 17, 7), Solid(Rgb(255, 140, 150)), 0.5f * strength, 7);
    // Three short strokes leaning to the right on both cheeks, not mirrored.
    for (int i = 0; i < 3; ++i)
      Fill(image, Stroke({{x - 8 + i * 6.0f, 198}, {x - 4 + i * 6.0f, 190}}, 1.2f),
           Solid(Rgb(240, 120, 130)), 0.6f * strength);
  }
}

} // namespace

// Expects the head to be painted already. The brows are left to PaintBrows because the front hair
// goes on in between.
void PaintFace(Image &image, Expression expression) {
  const float left = 171, right = 233;
  switch (expression) {
  case Expression::Gentle:
    PaintOpenEye(image, left, -1, {17, 14, 14});
    PaintOpenEye(image, right, 1, {17, 14, 14});
    Fill(image, Stroke(Bezier({192, 208}, {197, 213}, {207, 213}, {212, 208}), 2), Solid(lip));
    PaintBlush(image, 0.6f);
    break;
  case Expression::Happy:
    PaintClosedEye(image, left, -1);
    PaintClosedEye(image, right, 1);
    // The straight upper lip runs left to right and the curve returns to its start, closing the
    // open mouth.
    Inked(image,
          Polygon(Join(
              {{{188, 205}, {216, 205}}, Bezier({216, 205}, {214, 220}, {190, 220}, {188, 205})})),
          Solid(Rgb(190, 70, 80)), 1.4f);
    Fill(image, Ellipse({202, 216}, 8, 4), Solid(Rgb(250, 140, 140)));
    PaintBlush(image, 1);
    break;
  case Expression::Surprised:
    PaintOpenEye(image, left, -1, {21, 16, 12});
    PaintOpenEye(image, right, 1, {21, 16, 12});
    Inked(image, Ellipse({202, 212}, 5, 6.5f), Solid(Rgb(190, 70, 80)), 1.4f);
    PaintBlush(image, 0.4f);
    break;
  case Expression::Sad:
    // The fourth value is the droop, which the other open-eyed faces leave at 0.
    PaintOpenEye(image, left, -1, {13, 13, 14, 5});
    PaintOpenEye(image, right, 1, {13, 13, 14, 5});
    Fill(image, Stroke(Bezier({194, 212}, {198, 208}, {206, 208}, {210, 212}), 2), Solid(lip));
    // Tears at the lower lids, shifted 8 pixels towards the nose.
    for (float x : {left + 8, right - 8})
      Fill(image, Ellipse({x, kEyeY + 15}, 5, 2.5f), Solid(Rgb(200, 230, 255)), 0.9f);
    PaintBlush(image, 0.3f);
    break;
  }
  // The nose is the same for all expressions.
  Fill(image, Stroke({{203, 188}, {201, 193}}, 1.6f), Solid(skinShade));
}

void PaintBrows(Image &image, Expression expression) {
  const float left = 171, right = 233;
  // Smaller values are higher. Sad brows slope, with the inner ends 12 pixels above the outer;
  // surprised ones are raised at both ends.
  const float outerY = expression == Expression::Sad         ? 146
                       : expression == Expression::Surprised ? 134
                                                             : 142;
  const float innerY = expression == Expression::Sad         ? 134
                       : expression == Expression::Surprised ? 130
                                                             : 140;
  PaintBrow(image, left, -1, outerY, innerY);
  PaintBrow(image, right, 1, outerY, innerY);
}

} // namespace hinata
