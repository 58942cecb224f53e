/*
 * Implements DirectDraw surfaces as 16-bit pixels in memory. DirectDrawCreateEx makes the display
 * object, SetDisplayMode records the screen size, and CreateSurface needs that size to build the
 * linked front and back buffers. Blt checks its rectangles and key and leaves the pixel work to
 * BlitPixels; Flip swaps the two buffers' pixels and hands the new front to the host. Several
 * calls first ask FaultActive whether they are to fail.
 */
#include "platform/ddraw.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/blit.h"
#include "platform/faults.h"
#include "platform/gdi_objects.h"

namespace {

// Larger requests are refused, so that a bad size never allocates gigabytes.
constexpr int kMaxSide = 16384;
// Limits the area as well as the sides: 16384 by 4096 just fits, while 16384 by 16384 passes the
// side test and is refused here.
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

// The 64-bit parameters keep large DWORD sizes positive, so they fail the side limit instead of
// wrapping to negative values.
bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// The whole surface for a null rectangle; nothing for one that is empty or not wholly
// inside.
std::optional<RECT> InsideRect(const RECT *rect, int width, int height) {
  if (!rect)
    return RECT{0, 0, width, height};
  if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
      rect->right > width || rect->bottom > height)
    return std::nullopt;
  return *rect;
}

// Fits a 32-bit key to 16-bit pixels. A low value above 0xFFFF can match no pixel, so there is no
// key. The high value is clamped, because a plain cast would turn 0x10005 into 5 and could reverse
// the range.
std::optional<KeyRange> BlitKey(const DDCOLORKEY &key) {
  if (key.dwColorSpaceLowValue > 0xFFFF)
    return std::nullopt;
  const DWORD high = std::min<DWORD>(key.dwColorSpaceHighValue, 0xFFFF);
  return KeyRange{static_cast<uint16_t>(key.dwColorSpaceLowValue), static_cast<uint16_t>(high)};
}

} // namespace

IDirectDrawSurface7::IDirectDrawSurface7(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

// The front buffer owns the back buffer. Each side clears the other's link, so a back buffer
// destroyed first is not deleted again by the front, and one deleted here does not write into a
// front that is being destroyed.
IDirectDrawSurface7::~IDirectDrawSurface7() {
  delete dc_;
  if (front_)
    front_->backBuffer_ = nullptr;
  if (backBuffer_) {
    backBuffer_->front_ = nullptr;
    delete backBuffer_;
  }
}

// All checks come before the first pixel is written, so a call that fails leaves the destination
// unchanged.
HRESULT IDirectDrawSurface7::Blt(RECT *destRect, IDirectDrawSurface7 *source, RECT *sourceRect,
                                 DWORD flags, void * /*effects*/) {
  if (!source)
    return DDERR_INVALIDPARAMS;
  const std::optional<RECT> to = InsideRect(destRect, width_, height_);
  const std::optional<RECT> from = InsideRect(sourceRect, source->width_, source->height_);
  if (!to || !from)
    return DDERR_INVALIDRECT;
  std::optional<KeyRange> key;
  if ((flags & DDBLT_KEYSRC) != 0) {
    // A keyed blit from a surface without a key fails; it does not fall back to an opaque copy.
    if (!source->hasKey_)
      return DDERR_NOCOLORKEY;
    key = BlitKey(source->key_);
  }
  // The const overload of Pixels is used because asking for writable pixels would end sharing with
  // a picture. The block starts inside the full surface and keeps its pitch: in a 640-wide source,
  // left 10 and top 2 start at pixel 1290.
  ConstPixelBlock sourceBlock{std::as_const(*source).Pixels() + from->top * source->width_ +
                                  from->left,
                              from->right - from->left, from->bottom - from->top, source->width_};
  std::vector<uint16_t> copy;
  if (source == this) {
    // Blitting within one surface: read from a copy so that the rectangles may overlap.
    copy.resize(static_cast<size_t>(sourceBlock.width) * sourceBlock.height);
    for (int y = 0; y < sourceBlock.height; ++y)
      std::memcpy(copy.data() + y * sourceBlock.width, sourceBlock.pixels + y * sourceBlock.pitch,
                  sourceBlock.width * sizeof(uint16_t));
    // The copy holds only the rectangle, with no gap between rows, so the pitch shrinks to its
    // width.
    sourceBlock.pixels = copy.data();
    sourceBlock.pitch = sourceBlock.width;
  }
  const PixelBlock destBlock{Pixels() + to->top * width_ + to->left, to->right - to->left,
                             to->bottom - to->top, width_};
  BlitPixels(sourceBlock, destBlock, key);
  return DD_OK;
}

// Only the pixel storage changes places. The surface objects keep their roles, so callers can go
// on using the same front and back pointers. View is taken after the swap and therefore shows what
// was drawn into the back buffer.
HRESULT IDirectDrawSurface7::Flip(IDirectDrawSurface7 * /*target*/, DWORD /*flags*/) {
  if (!isPrimary_ || !backBuffer_)
    return DDERR_GENERIC;
  std::swap(pixels_, backBuffer_->pixels_);
  CurrentHost().Present(View());
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetAttachedSurface(DDSCAPS2 *caps, IDirectDrawSurface7 **attached) {
  if (!caps || !attached)
    return DDERR_INVALIDPARAMS;
  *attached = nullptr;
  if (FaultActive("GetAttachedSurface"))
    return DDERR_GENERIC;
  // The caps must equal DDSCAPS_BACKBUFFER exactly; further bits count as not found, as does a
  // surface without a back buffer.
  if (caps->dwCaps != DDSCAPS_BACKBUFFER || !backBuffer_)
    return DDERR_NOTFOUND;
  *attached = backBuffer_;
  return DD_OK;
}

// Gives access to the whole surface only, so a rectangle is refused. Nothing is recorded, which
// leaves Unlock with nothing to undo.
HRESULT IDirectDrawSurface7::Lock(RECT *rect, DDSURFACEDESC2 *desc, DWORD /*flags*/,
                                  HANDLE /*event*/) {
  if (rect || !desc)
    return DDERR_INVALIDPARAMS;
  desc->dwWidth = static_cast<DWORD>(width_);
  desc->dwHeight = static_cast<DWORD>(height_);
  // In bytes, unlike the pitch of a PixelBlock: a surface 640 pixels wide reports 1280.
  desc->lPitch = static_cast<LONG>(width_ * sizeof(uint16_t));
  desc->lpSurface = Pixels();
  return DD_OK;
}

HRESULT IDirectDrawSurface7::Unlock(RECT * /*rect*/) {
  return DD_OK;
}

HRESULT IDirectDrawSurface7::SetColorKey(DWORD flags, DDCOLORKEY *key) {
  if (flags != DDCKEY_SRCBLT)
    return DDERR_INVALIDPARAMS;
  // A null key removes the present one, after which a keyed Blt from this surface fails.
  hasKey_ = key != nullptr;
  key_ = key ? *key : DDCOLORKEY{};
  return DD_OK;
}

// A surface has one device context at a time; a second request fails, with a null result, until
// ReleaseDC has taken back the first.
HRESULT IDirectDrawSurface7::GetDC(HDC *dc) {
  if (!dc)
    return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  if (dc_)
    return DDERR_GENERIC;
  dc_ = new DeviceContext;
  dc_->surface = this;
  *dc = dc_;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::ReleaseDC(HDC dc) {
  // Accepts only the context this surface handed out, so one from another surface, or one already
  // released, is not deleted here.
  if (!dc || dc != dc_)
    return DDERR_INVALIDPARAMS;
  delete dc_;
  dc_ = nullptr;
  return DD_OK;
}

HRESULT IDirectDraw7::SetCooperativeLevel(HWND /*window*/, DWORD /*flags*/) {
  return FaultActive("ddraw.SetCooperativeLevel") ? DDERR_GENERIC : DD_OK;
}

HRESULT IDirectDraw7::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel,
                                     DWORD /*refreshRate*/, DWORD /*flags*/) {
  if (FaultActive("SetDisplayMode"))
    return DDERR_GENERIC;
  if (bitsPerPixel != 16 || !SizeAllowed(width, height))
    return DDERR_INVALIDPARAMS;
  // Only later flip chains take this size; surfaces that exist already keep theirs.
  displayWidth_ = static_cast<int>(width);
  displayHeight_ = static_cast<int>(height);
  return DD_OK;
}

// Recognises two kinds of request by their exact dwFlags, and refuses the rest with a null
// surface.
HRESULT IDirectDraw7::CreateSurface(DDSURFACEDESC2 *desc, IDirectDrawSurface7 **surface,
                                    void * /*outer*/) {
  if (!desc || !surface)
    return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  constexpr DWORD chainCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  if (desc->dwFlags == (DDSD_CAPS | DDSD_BACKBUFFERCOUNT) && desc->ddsCaps.dwCaps == chainCaps) {
    if (FaultActive("CreateSurface.flipchain"))
      return DDERR_GENERIC;
    // A width of 0 means that no display mode has been set yet, so the chain would have no size.
    if (desc->dwBackBufferCount != 1 || displayWidth_ == 0)
      return DDERR_INVALIDPARAMS;
    auto *front = new IDirectDrawSurface7(displayWidth_, displayHeight_);
    front->isPrimary_ = true;
    front->backBuffer_ = new IDirectDrawSurface7(displayWidth_, displayHeight_);
    // The link back lets the back buffer's destructor clear the front's pointer to it.
    front->backBuffer_->front_ = front;
    *surface = front;
    return DD_OK;
  }
  // The offscreen cap is tested as a single bit, so other caps such as DDSCAPS_SYSTEMMEMORY may
  // accompany it.
  if (desc->dwFlags == (DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH) &&
      (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) != 0) {
    if (!SizeAllowed(desc->dwWidth, desc->dwHeight))
      return DDERR_INVALIDPARAMS;
    *surface =
        new IDirectDrawSurface7(static_cast<int>(desc->dwWidth), static_cast<int>(desc->dwHeight));
    return DD_OK;
  }
  return DDERR_INVALIDPARAMS;
}

HRESULT IDirectDraw7::FlipToGDISurface() {
  return DD_OK;
}

HRESULT DirectDrawCreateEx(GUID * /*guid*/, void **directDraw, const IID &iid, void * /*outer*/) {
  if (!directDraw)
    return DDERR_INVALIDPARAMS;
  *directDraw = nullptr;
  if (FaultActive("DirectDrawCreateEx"))
    return DDERR_GENERIC;
  if (!(iid == IID_IDirectDraw7))
    return DDERR_INVALIDPARAMS;
  *directDraw = new IDirectDraw7;
  return DD_OK;
}
