/*
 * Paints the figure from back to front on one transparent image. The brows come after the front
 * hair, so the bangs do not cover them.
 */
#include "character.h"

#include "character_parts.h"

namespace hinata {

void Inked(Image &image, const Shape &shape, const Paint &paint, float weight) {
  // The grown shape goes underneath, leaving a rim of ink.
  Fill(image, Grow(shape, weight), Solid(line));
  Fill(image, shape, paint);
}

} // namespace hinata

Image PaintHinata(Outfit outfit, Expression expression) {
  using namespace hinata;
  Image image(404, 572, {}, 0);
  PaintBackHair(image, outfit);
  if (outfit == Outfit::Dress)
    PaintDress(image);
  else
    PaintYukata(image);
  PaintHead(image);
  PaintFace(image, expression);
  PaintFrontHair(image, outfit);
  PaintBrows(image, expression);
  return image;
}
