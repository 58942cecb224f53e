// The display objects and every picture surface.
#pragma once

#include "platform/ddraw.h"

extern IDirectDraw7 *directDraw;
extern IDirectDrawSurface7 *primarySurface;
extern IDirectDrawSurface7 *backBuffer;
extern IDirectDrawSurface7 *windowSurface;
extern IDirectDrawSurface7 *backgroundSurface;
extern IDirectDrawSurface7 *choiceBarSurface;
extern IDirectDrawSurface7 *blackSurface;
extern IDirectDrawSurface7 *titleMenuSurface;
extern IDirectDrawSurface7 *white1Surface;
extern IDirectDrawSurface7 *white2Surface;
extern IDirectDrawSurface7 *black2Surface;
extern IDirectDrawSurface7 *black3Surface;
extern IDirectDrawSurface7 *characterSurface;

// Called by WinMain once the window exists: the screen mode, the flip chain and the nine
// fixed pictures. 0 after a message of its own, and the program ends.
int InitDisplay(HWND window);
// Called by set-up, the record rules, the wipe-out and the flash: a new surface of the
// picture's own size, which goes to lastBitmapWidth/Height, or null without a message.
IDirectDrawSurface7 *LoadBitmapSurface(const char *fileName);
// Called wherever the background or the character changes: stores a new surface in a
// picture variable, releasing the one it replaces.
void ReplaceSurface(IDirectDrawSurface7 *&variable, IDirectDrawSurface7 *surface);
// Called by set-up and after every character picture: keys each keyed surface on the low
// byte of its top-left pixel. Always 1, unused.
int ApplyColorKeys();
// Called by ReleaseAll: every display object, in its order.
void ReleaseDisplay();
