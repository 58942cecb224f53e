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

int InitDisplay(HWND window);
// A new surface of the picture's own size, or null.
IDirectDrawSurface7 *LoadBitmapSurface(const char *fileName);
// Stores a new surface in a picture variable, releasing the one it replaces.
void ReplaceSurface(IDirectDrawSurface7 *&variable, IDirectDrawSurface7 *surface);
int ApplyColorKeys();
// ReleaseAll: every display object, in its order.
void ReleaseDisplay();
