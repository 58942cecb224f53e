// Every picture of the demo story, painted from code.
#pragma once

#include "image.h"
#include "lettering.h"

// Backgrounds, 800 x 600.
Image PaintSkyHill();
Image PaintRoom();
Image PaintFestivalStreet();
Image PaintSunsetCape();
Image PaintFireworks();
Image PaintTitle(const Lettering &lettering);
Image PaintEndCard(); // the sky and hill with Hinata in them

// The program's icon, size x size, with a transparent ground.
Image PaintIcon(const Lettering &lettering, int size);

// The player's fixed pictures.
Image PaintMessageWindow(const Lettering &lettering); // 700 x 150, keyed
Image PaintChoiceBar();                               // 570 x 25, keyed
Image PaintTitleMenu(const Lettering &lettering);     // 444 x 17, keyed
Image PaintFlashVeil(float density);                  // 800 x 600, keyed
Image PaintPlain(int width, int height, Color colour);
