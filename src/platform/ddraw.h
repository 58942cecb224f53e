// DirectDraw 7: the display object, the flip chain and picture surfaces, all RGB565.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/objects.h"
#include "platform/win_types.h"

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_INVALIDRECT = static_cast<HRESULT>(0x88760096);
constexpr HRESULT DDERR_NOCOLORKEY = static_cast<HRESULT>(0x887600D7);
constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FF);

constexpr DWORD DDSCL_FULLSCREEN = 0x1;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;

constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;

constexpr DWORD DDBLT_KEYSRC = 0x8000;
constexpr DWORD DDBLT_WAIT = 0x01000000;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDCKEY_SRCBLT = 0x8;

inline constexpr IID IID_IDirectDraw7{0x0D7};

struct DDSCAPS2 {
  DWORD dwCaps;
};

struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch; // bytes
  DWORD dwBackBufferCount;
  void *lpSurface;
  DDSCAPS2 ddsCaps;
};

class IDirectDrawSurface7 : public PlatformObject {
public:
  // Every layer, transition and menu: the source (whole, or `sourceRect`) scaled
  // nearest-neighbour onto `destRect`; with DDBLT_KEYSRC the source pixels within the
  // source's key range are left out. An empty destination, or one not wholly inside
  // this surface, draws nothing.
  HRESULT Blt(RECT *destRect, IDirectDrawSurface7 *source, RECT *sourceRect, DWORD flags,
              void *effects);
  // The primary surface: the back buffer becomes visible; the old front, unchanged,
  // becomes the back buffer.
  HRESULT Flip(IDirectDrawSurface7 *target, DWORD flags);
  // InitDisplay: the back buffer of the flip chain.
  HRESULT GetAttachedSurface(DDSCAPS2 *caps, IDirectDrawSurface7 **attached);
  // ApplyColorKeys: the address of the top-left pixel.
  HRESULT Lock(RECT *rect, DDSURFACEDESC2 *desc, DWORD flags, HANDLE event);
  HRESULT Unlock(RECT *rect);
  HRESULT SetColorKey(DWORD flags, DDCOLORKEY *key);
  // LoadBitmapSurface and DrawTextAt: a GDI device context on the surface.
  HRESULT GetDC(HDC *dc);
  HRESULT ReleaseDC(HDC dc);

  // For the platform and the hosts. Writable pixels are the surface's own: asking for
  // them ends any sharing with a picture. View() is what was drawn.
  int Width() const;
  int Height() const;
  uint16_t *Pixels();
  const uint16_t *Pixels() const;
  PixelView View();
  bool HasColorKey() const;
  // BitBlt of a whole bitmap of the surface's size: its pixels, shared until written.
  void SharePixels(std::shared_ptr<const std::vector<uint16_t>> pixels);

  // The surface's state and its drawing, inside the layer (ddraw/surface_internals.h).
  class Impl;
  Impl &Internals() { return *impl_; }
  const Impl &Internals() const { return *impl_; }

private:
  friend class IDirectDraw7;
  IDirectDrawSurface7(int width, int height);
  ~IDirectDrawSurface7() override;

  Impl *impl_;
};

class IDirectDraw7 : public PlatformObject {
public:
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                         DWORD flags);
  // The flip chain (primary, flip, complex, one back buffer) or a picture surface
  // (offscreen plain in system memory, width and height).
  HRESULT CreateSurface(DDSURFACEDESC2 *desc, IDirectDrawSurface7 **surface, void *outer);
  HRESULT FlipToGDISurface();

private:
  friend HRESULT DirectDrawCreateEx(GUID *, void **, const IID &, void *);
  IDirectDraw7() = default;
  ~IDirectDraw7() override = default;

  int displayWidth_ = 0;
  int displayHeight_ = 0;
};

// InitDisplay: the DirectDraw object of the default display (`guid` null).
HRESULT DirectDrawCreateEx(GUID *guid, void **directDraw, const IID &iid, void *outer);
