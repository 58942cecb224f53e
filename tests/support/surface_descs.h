// The descriptions of the two kinds of surface the game makes: a picture (offscreen, in
// system memory) and the flip chain with one back buffer; and the picture surfaces a
// test makes, kept for releasing together.
#pragma once

#include <vector>

#include "platform/ddraw.h"

DDSURFACEDESC2 PictureSurfaceDesc(int width, int height);
DDSURFACEDESC2 FlipChainDesc();

class PictureSurfaces {
public:
  // A blank picture surface of `directDraw`, released by ReleaseAll.
  IDirectDrawSurface7 *Make(IDirectDraw7 *directDraw, int width, int height);
  // Before the DirectDraw object goes.
  void ReleaseAll();

private:
  std::vector<IDirectDrawSurface7 *> made_;
};
