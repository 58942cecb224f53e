// The last page's background: Hinata on the summer hill, painted into the picture, so
// that the page shows no character of its own. The game wipes the last page again on
// every click after the end, and reloads the background by name: this one comes back
// exactly as it was.
#include "character.h"
#include "pictures.h"

Image PaintEndCard() {
  Image card = PaintSkyHill();
  const Image hinata = PaintHinata(Outfit::Dress, Expression::Happy);
  // Where the game draws a character of this size.
  constexpr int kLeft = 198, kTop = 28;
  for (int y = 0; y < hinata.height(); ++y)
    for (int x = 0; x < hinata.width(); ++x)
      card.Blend(kLeft + x, kTop + y, hinata.ColorAt(x, y), hinata.AlphaAt(x, y));
  return card;
}
