/*
 * Fills in DirectDraw surface descriptions and keeps the picture surfaces made from them until
 * ReleaseAll, which the test must call itself.
 */
#include "support/surface_descs.h"

#include <gtest/gtest.h>

DDSURFACEDESC2 PictureSurfaceDesc(int width, int height) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  return desc;
}

DDSURFACEDESC2 FlipChainDesc() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  // No width or height is flagged, as a primary surface takes its size from the display mode.
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwBackBufferCount = 1;
  return desc;
}

IDirectDrawSurface7 *PictureSurfaces::Make(IDirectDraw7 *directDraw, int width, int height) {
  DDSURFACEDESC2 desc = PictureSurfaceDesc(width, height);
  IDirectDrawSurface7 *surface = nullptr;
  EXPECT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
  // A failed creation is reported above and returned as null, but not kept, so ReleaseAll meets no
  // null pointers.
  if (surface)
    made_.push_back(surface);
  return surface;
}

void PictureSurfaces::ReleaseAll() {
  for (IDirectDrawSurface7 *surface : made_)
    surface->Release();
  made_.clear();
}
