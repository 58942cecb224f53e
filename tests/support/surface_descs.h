// The descriptions of the two kinds of surface the game makes: a picture (offscreen, in
// system memory) and the flip chain with one back buffer.
#pragma once

#include "platform/ddraw.h"

DDSURFACEDESC2 PictureSurfaceDesc(int width, int height);
DDSURFACEDESC2 FlipChainDesc();
