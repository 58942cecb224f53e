// The head: hair behind and in front of it, the face's skin and the neck.
#include <cmath>

#include "character_parts.h"

namespace hinata {

namespace {

// Shared by the bangs, the pinned-up hair and the ring of light, so moving it moves them together.
constexpr Vec2 kCapCentre{202, 134};
constexpr float kCapRadius = 71;

// A curved run of points from `a` to `b`, bowed sideways by `bend` pixels.
std::vector<Vec2> Curve(Vec2 a, Vec2 b, float bend) {
  // The offset is the line's unit normal times `bend`, so `a` and `b` must not coincide. For a
  // line running left to right, a positive bend pushes the control points down the picture;
  // reversing the direction reverses the bow.
  const float dx = b.x - a.x, kDy = b.y - a.y, kLen = std::hypot(dx, kDy);
  const Vec2 n{-kDy / kLen * bend, dx / kLen * bend};
  return Bezier(a, {a.x + dx / 3 + n.x, a.y + kDy / 3 + n.y},
                {a.x + dx * 2 / 3 + n.x, a.y + kDy * 2 / 3 + n.y}, b, 10);
}

// Angles are in radians and, with y growing downwards, increase clockwise on screen: 3.14 is the
// left, 4.71 the top and 6.28 the right.
std::vector<Vec2> CapArc(float from, float to) {
  std::vector<Vec2> arc;
  for (int i = 0; i <= 40; ++i) {
    const float a = from + (to - from) * i / 40;
    arc.push_back(
        {kCapCentre.x + kCapRadius * std::cos(a), kCapCentre.y + kCapRadius * std::sin(a)});
  }
  return arc;
}

// The bangs: the cap of the head with pointed locks falling over the forehead.
Shape Bangs() {
  // Listed from right to left, because the cap's arc ends on the right and the outline returns
  // from there.
  const Vec2 tips[] = {{266, 162}, {248, 132}, {228, 140}, {206, 130},
                       {184, 138}, {164, 128}, {142, 164}};
  const Vec2 valleys[] = {{258, 104}, {238, 100}, {218, 96}, {194, 98}, {172, 100}, {152, 108}};
  // From just below the centre on the left, over the top, to just below it on the right.
  std::vector<std::vector<Vec2>> parts{CapArc(3.05f, 6.37f)};
  Vec2 at = parts[0].back();
  // Goes down to a tip and back up to a valley in turn. The seventh tip has no valley after it;
  // the closing line joins it to the start of the arc. The bends change sign at the fourth lock,
  // so that the two halves bow opposite ways.
  for (int i = 0; i < 7; ++i) {
    parts.push_back(Curve(at, tips[i], i < 3 ? -6.0f : 6.0f));
    at = tips[i];
    if (i < 6) {
      parts.push_back(Curve(at, valleys[i], i < 3 ? 4.0f : -4.0f));
      at = valleys[i];
    }
  }
  parts.push_back(Curve(at, parts[0].front(), 0));
  return Polygon(Join(parts));
}

Shape SideLock(float side) {
  // Mirrors an offset about the middle line. The bends are multiplied by `side` as well, since
  // mirroring turns the curve's normal round and the locks would otherwise not match.
  const auto x = [side](float dx) { return kMidX + side * dx; };
  return Polygon(
      Join({Curve({x(72), 126}, {x(66), 268}, side * 12), Curve({x(66), 268}, {x(58), 240}, 0),
            Curve({x(58), 240}, {x(40), 150}, side * 8)}));
}

Paint HairPaint() {
  // Runs between fixed heights of the picture rather than of a shape, so separate pieces of hair
  // agree in tone where they meet.
  return Linear({0, 60}, {0, 300}, {{0, hair}, {0.5f, Mix(hair, hairShade, 0.3f)}, {1, hairShade}});
}

} // namespace

void PaintBackHair(Image &image, Outfit outfit) {
  if (outfit == Outfit::Yukata) {
    // The bun goes first, so that the hair on the head overlaps its lower edge. With the hair
    // pinned up there are no long locks to paint.
    Inked(image, Circle({250, 76}, 32), HairPaint());
    Inked(image, Circle({kCapCentre.x, kCapCentre.y + 6}, kCapRadius + 2), Solid(hairShade));
    return;
  }
  std::vector<Vec2> crown;
  for (int i = 0; i <= 20; ++i) {
    // From straight up round to the left, as only the left half is drawn out; the right is its
    // mirror image.
    const float a = 4.712f - 1.45f * i / 20;
    crown.push_back({kMidX + 76 * std::cos(a), 138 + 78 * std::sin(a)});
  }
  // Follows the ragged ends of the locks and finishes on the middle line, where the two halves
  // meet.
  const std::vector<Vec2> left = Join({crown,
                                       Curve(crown.back(), {106, 230}, -6),
                                       Curve({106, 230}, {98, 318}, 8),
                                       Curve({98, 318}, {118, 296}, 0),
                                       Curve({118, 296}, {122, 336}, -4),
                                       Curve({122, 336}, {138, 300}, 0),
                                       Curve({138, 300}, {146, 322}, -2),
                                       Curve({146, 322}, {154, 270}, 0),
                                       {{kMidX, 270}}});
  Inked(image, Polygon(Join({left, Mirror(left, kMidX)})), Solid(hairShade));
}

void PaintHead(Image &image) {
  // Neck, with the chin's shadow on it.
  const Shape neck = Polygon(Join({{{187, 196}, {217, 196}},
                                   Bezier({217, 250}, {220, 262}, {232, 266}, {244, 270}),
                                   {{160, 270}},
                                   Bezier({160, 270}, {172, 266}, {184, 262}, {187, 250})}));
  // Painted before the face, so that the chin covers the top of the neck and of its shadow.
  Inked(image, neck, Solid(skin));
  Fill(image, Intersect(neck, Ellipse({202, 214}, 30, 26)), Solid(skinShade));
  const std::vector<Vec2> jaw = Bezier({141, 146}, {143, 196}, {174, 224}, {kMidX, 230});
  // Skull and jaw are made one shape before inking; inked apart, they would show a line where they
  // overlap.
  const Shape face = Union(Circle(kHeadCentre, 61), Polygon(Join({jaw, Mirror(jaw, kMidX)})));
  Inked(image, face,
        Radial({202, 150}, 90, {{0, skin}, {0.75f, skin}, {1, Mix(skin, skinShade, 0.6f)}}));
  // The hair's shadow across the forehead.
  Fill(image, Intersect(face, Ellipse({202, 118}, 66, 36)), Solid(skinShade), 0.55f, 4);
}

void PaintFrontHair(Image &image, Outfit outfit) {
  const Shape bangs = Bangs();
  // The side locks come before the bangs, which cover their upper ends.
  for (float side : {-1.0f, 1.0f})
    Inked(image, SideLock(side), HairPaint());
  Inked(image, bangs, HairPaint());
  // Strand lines and the ring of light across the crown.
  const Vec2 strands[][2] = {{{214, 72}, {230, 126}},
                             {{190, 70}, {176, 124}},
                             {{236, 84}, {254, 140}},
                             {{168, 84}, {152, 140}},
                             {{202, 68}, {206, 118}}};
  // Cut to the bangs, so that no strand runs on over the skin. The ring of light below is cut
  // likewise.
  for (const auto &s : strands)
    Fill(image, Intersect(Stroke(Curve(s[0], s[1], 4), 1.4f), bangs), Solid(hairShade), 0.8f);
  std::vector<Vec2> ring;
  for (int i = 0; i <= 30; ++i) {
    // An arc over the top of the head, from the upper left to the upper right, flatter than the
    // cap itself.
    const float a = 3.6f + 2.2f * i / 30;
    ring.push_back({kCapCentre.x + 52 * std::cos(a), kCapCentre.y - 2 + 40 * std::sin(a)});
  }
  Fill(image, Intersect(Stroke(ring, 7), bangs), Solid(hairLight), 0.85f, 2);
  if (outfit == Outfit::Dress) {
    // A little sunflower clip in the bangs.
    const Vec2 c{156, 112};
    for (int i = 0; i < 8; ++i) {
      // An eighth of a turn per petal. The same angle tilts the ellipse, so that the petals point
      // outwards.
      const float a = 0.785f * i;
      Inked(image, Ellipse({c.x + std::cos(a) * 8, c.y + std::sin(a) * 8}, 6, 3.5f, a),
            Solid(Rgb(255, 206, 40)), 1);
    }
    // Last, to cover the inner ends of the petals.
    Inked(image, Circle(c, 5), Solid(Rgb(130, 76, 30)), 1);
  } else {
    // A flower hairpin by the bun, with its dangling beads.
    const Vec2 c{270, 100};
    for (int i = 0; i < 5; ++i) {
      // A fifth of a turn per petal, starting straight up.
      const float a = 1.2566f * i - 1.57f;
      Inked(image, Circle({c.x + std::cos(a) * 8, c.y + std::sin(a) * 8}, 7),
            Solid(Rgb(236, 90, 110)), 1.2f);
    }
    Fill(image, Circle(c, 4), Solid(Rgb(255, 230, 150)));
    for (int i = 0; i < 2; ++i) {
      // Two threads 8 pixels apart, the second 10 longer: they end at 140 and 150, with their
      // beads centred 2 pixels lower.
      const float x = c.x + 2 + i * 8;
      Fill(image, Stroke({{x, c.y + 10}, {x + 2, c.y + 40 + i * 10}}, 1), Solid(Rgb(200, 170, 90)));
      Inked(image, Circle({x + 2, c.y + 42 + i * 10}, 3), Solid(Rgb(236, 90, 110)), 1);
    }
  }
}

} // namespace hinata
