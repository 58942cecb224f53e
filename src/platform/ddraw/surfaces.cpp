/*
 * Implements the drawing surfaces and the calls that create them, all with 16-bit pixels. Blt
 * turns a request into a step carrying the source's stamp, and Draw either paints it at once or,
 * on a back buffer, asks the record whether the pixels already hold it. Flip swaps pixels and
 * records between the two buffers and presents the front. Before a source's pixels change or go, a
 * skipping back buffer draws what it owes, because its steps read their sources only when painted.
 */
#include "platform/ddraw.h"

#include "platform/ddraw/surface_internals.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/ddraw/blit.h"
#include "platform/faults.h"
#include "platform/gdi/objects.h"

namespace {

// Larger requests are refused, so that a bad size never allocates gigabytes.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

// Takes 64-bit sides so that a DWORD such as 0xFFFFFFFF stays a large positive number and is
// refused. Both limits are needed: 8192 by 8192 is 67108864 pixels and just passes, while 16384 by
// 16384 passes on its sides but has four times too many pixels.
bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// The whole surface for a null rectangle; nothing for one that is empty or not wholly
// inside.
std::optional<RECT> InsideRect(const RECT *rect, int width, int height) {
  if (!rect)
    return RECT{0, 0, width, height};
  // Right and bottom are exclusive: on a 640 by 480 surface {0, 0, 640, 480} fits, and a right of
  // 641 is refused, not clipped. The blits index pixels straight from these rectangles.
  if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
      rect->right > width || rect->bottom > height)
    return std::nullopt;
  return *rect;
}

// A low bound above 0xFFFF matches no 16-bit pixel, so the blit goes ahead without a key and
// copies everything. A high bound is cut down instead: 0x10005 becomes 0xFFFF, where the bare cast
// would leave 5.
std::optional<KeyRange> BlitKey(const DDCOLORKEY &key) {
  if (key.dwColorSpaceLowValue > 0xFFFF)
    return std::nullopt;
  const DWORD high = std::min<DWORD>(key.dwColorSpaceHighValue, 0xFFFF);
  return KeyRange{static_cast<uint16_t>(key.dwColorSpaceLowValue), static_cast<uint16_t>(high)};
}

// The back buffer while it skips the steps of a frame that its pixels already hold: at
// most one.
IDirectDrawSurface7 *skippingBackBuffer = nullptr;

} // namespace

IDirectDrawSurface7::Impl::Impl(IDirectDrawSurface7 &surface, int width, int height)
    : surface(surface), width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

IDirectDrawSurface7::Impl::~Impl() {
  // The steps this surface skipped would only fill pixels that are about to go, so they are
  // dropped. If another surface is the one skipping, it must draw now, since this one may be among
  // its sources.
  if (skippingBackBuffer == &surface)
    skippingBackBuffer = nullptr;
  DrawWhatTheBackBufferSkipped();
  delete dc;
  if (front)
    front->impl_->backBuffer = nullptr;
  if (backBuffer) {
    // Clearing the back buffer's pointer first keeps its destructor from reaching back into this
    // half-destroyed front.
    backBuffer->impl_->front = nullptr;
    delete backBuffer;
  }
}

void IDirectDrawSurface7::Impl::DrawWhatTheBackBufferSkipped() {
  if (skippingBackBuffer)
    skippingBackBuffer->impl_->DrawSkippedSteps();
}

void IDirectDrawSurface7::Impl::DrawSkippedSteps() {
  // Cleared even when nothing is owed: a frame that matched the whole record leaves the pointer
  // set though its pixels are complete.
  if (skippingBackBuffer == &surface)
    skippingBackBuffer = nullptr;
  if (!record.Behind())
    return;
  for (const DrawStep &step : record.CatchUp())
    Paint(step);
}

// The skipped steps may read these very pixels, so they are drawn before the caller gets a pointer
// to overwrite them. The record goes because writes through that pointer cannot be followed.
uint16_t *IDirectDrawSurface7::Impl::OwnPixels() {
  DrawWhatTheBackBufferSkipped();
  record.Forget();
  return pixels.Write();
}

void IDirectDrawSurface7::Impl::Draw(DrawStep step, bool coversAll) {
  // Only a back buffer has `front` set. Offscreen surfaces and the primary paint at once, after
  // any skipping back buffer has drawn the steps that may read them.
  if (!front) {
    DrawWhatTheBackBufferSkipped();
    record.Forget();
    Paint(step);
    return;
  }
  switch (record.Follow(step, coversAll)) {
  case DrawingRecord::Next::Skip:
    skippingBackBuffer = &surface;
    return;
  case DrawingRecord::Next::Draw:
    Paint(step);
    break;
  case DrawingRecord::Next::RedrawAll:
    for (const DrawStep &each : record.Steps())
      Paint(each);
    break;
  }
  if (skippingBackBuffer == &surface && !record.Behind())
    skippingBackBuffer = nullptr;
}

void IDirectDrawSurface7::Impl::Paint(const DrawStep &step) {
  uint16_t *target = pixels.Write();
  if (const auto *text = std::get_if<TextStep>(&step)) {
    DrawTextStep({target, width, height, width}, *text);
    return;
  }
  const BltStep &blt = std::get<BltStep>(step);
  const Impl &source = blt.source->Internals();
  const RECT &from = blt.from, &to = blt.to;
  // The block starts at the rectangle's top left pixel and keeps the full surface width as its
  // stride: on a source 640 wide, top 10 and left 5 start at pixel 6405.
  const ConstPixelBlock sourceBlock{source.pixels.Read() + from.top * source.width + from.left,
                                    from.right - from.left, from.bottom - from.top, source.width};
  const PixelBlock destBlock{target + to.top * width + to.left, to.right - to.left,
                             to.bottom - to.top, width};
  BlitPixels(sourceBlock, destBlock, blt.key);
}

// Within one surface the rectangles may overlap: the source is read from a copy.
HRESULT IDirectDrawSurface7::Impl::BltWithin(const RECT &to, const RECT &from,
                                             std::optional<KeyRange> key) {
  const int fromWidth = from.right - from.left, fromHeight = from.bottom - from.top;
  std::vector<uint16_t> copy(static_cast<size_t>(fromWidth) * fromHeight);
  const uint16_t *source = pixels.Read();
  for (int y = 0; y < fromHeight; ++y)
    std::memcpy(copy.data() + y * fromWidth, source + (from.top + y) * width + from.left,
                fromWidth * sizeof(uint16_t));
  // The copy is complete before OwnPixels is called, which may replace the buffer that `source`
  // points into.
  const PixelBlock destBlock{OwnPixels() + to.top * width + to.left, to.right - to.left,
                             to.bottom - to.top, width};
  BlitPixels({copy.data(), fromWidth, fromHeight, fromWidth}, destBlock, key);
  return DD_OK;
}

IDirectDrawSurface7::IDirectDrawSurface7(int width, int height)
    : impl_(new Impl(*this, width, height)) {}

IDirectDrawSurface7::~IDirectDrawSurface7() {
  delete impl_;
}

int IDirectDrawSurface7::Width() const {
  return impl_->width;
}

int IDirectDrawSurface7::Height() const {
  return impl_->height;
}

bool IDirectDrawSurface7::HasColorKey() const {
  return impl_->hasKey;
}

uint16_t *IDirectDrawSurface7::Pixels() {
  return impl_->OwnPixels();
}

// A back buffer halfway through a frame that it skips still holds the frame before.
const uint16_t *IDirectDrawSurface7::Pixels() const {
  return impl_->pixels.Read();
}

PixelView IDirectDrawSurface7::View() {
  impl_->DrawSkippedSteps();
  return {impl_->pixels.Read(), impl_->width, impl_->height, impl_->width};
}

void IDirectDrawSurface7::SharePixels(std::shared_ptr<const std::vector<uint16_t>> pixels) {
  Impl::DrawWhatTheBackBufferSkipped();
  impl_->record.Forget();
  impl_->pixels.Share(std::move(pixels));
}

HRESULT IDirectDrawSurface7::Blt(RECT *destRect, IDirectDrawSurface7 *source, RECT *sourceRect,
                                 DWORD flags, void * /*effects*/) {
  if (!source)
    return DDERR_INVALIDPARAMS;
  const std::optional<RECT> to = InsideRect(destRect, impl_->width, impl_->height);
  const std::optional<RECT> from = InsideRect(sourceRect, source->Width(), source->Height());
  if (!to || !from)
    return DDERR_INVALIDRECT;
  std::optional<KeyRange> key;
  if ((flags & DDBLT_KEYSRC) != 0) {
    if (!source->HasColorKey())
      return DDERR_NOCOLORKEY;
    key = BlitKey(source->impl_->key);
  }
  // Must come before the stamp is read below: drawing writes the source's pixels and gives them a
  // new stamp, so one taken earlier would name pixels already replaced.
  source->impl_->DrawSkippedSteps();
  if (source == this)
    return impl_->BltWithin(*to, *from, key);
  // A keyed blit may leave some pixels as they were, so it does not count as covering the surface,
  // whatever its rectangle.
  const bool coversAll = !key && to->left == 0 && to->top == 0 && to->right == impl_->width &&
                         to->bottom == impl_->height;
  impl_->Draw(BltStep{source, source->impl_->pixels.Stamp(), *to, *from, key}, coversAll);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::Flip(IDirectDrawSurface7 * /*target*/, DWORD /*flags*/) {
  if (!impl_->isPrimary || !impl_->backBuffer)
    return DDERR_GENERIC;
  Impl &back = *impl_->backBuffer->impl_;
  back.DrawSkippedSteps();
  const bool unchanged = impl_->record.SamePixelsAs(back.record);
  std::swap(impl_->pixels, back.pixels);
  // A record travels with the pixels it describes. The back buffer now holds the frame shown
  // before, and the next frame is followed against that one.
  std::swap(impl_->record, back.record);
  CurrentHost().Present(View(), unchanged);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetAttachedSurface(DDSCAPS2 *caps, IDirectDrawSurface7 **attached) {
  if (!caps || !attached)
    return DDERR_INVALIDPARAMS;
  *attached = nullptr;
  if (FaultActive("GetAttachedSurface"))
    return DDERR_GENERIC;
  if (caps->dwCaps != DDSCAPS_BACKBUFFER || !impl_->backBuffer)
    return DDERR_NOTFOUND;
  *attached = impl_->backBuffer;
  return DD_OK;
}

// Only the whole surface can be locked. Pixels() is the writable overload here, so skipped steps
// are drawn and the record forgotten at once, which leaves Unlock nothing to do. The pitch is in
// bytes: 640 pixels give 1280.
HRESULT IDirectDrawSurface7::Lock(RECT *rect, DDSURFACEDESC2 *desc, DWORD /*flags*/,
                                  HANDLE /*event*/) {
  if (rect || !desc)
    return DDERR_INVALIDPARAMS;
  desc->dwWidth = static_cast<DWORD>(impl_->width);
  desc->dwHeight = static_cast<DWORD>(impl_->height);
  desc->lPitch = static_cast<LONG>(impl_->width * sizeof(uint16_t));
  desc->lpSurface = Pixels();
  return DD_OK;
}

HRESULT IDirectDrawSurface7::Unlock(RECT * /*rect*/) {
  return DD_OK;
}

HRESULT IDirectDrawSurface7::SetColorKey(DWORD flags, DDCOLORKEY *key) {
  if (flags != DDCKEY_SRCBLT)
    return DDERR_INVALIDPARAMS;
  impl_->hasKey = key != nullptr;
  impl_->key = key ? *key : DDCOLORKEY{};
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetDC(HDC *dc) {
  if (!dc)
    return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  // One device context at a time: a second GetDC fails until ReleaseDC gets the first one back.
  // One never released goes with the surface.
  if (impl_->dc)
    return DDERR_GENERIC;
  impl_->dc = new DeviceContext;
  impl_->dc->surface = this;
  *dc = impl_->dc;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::ReleaseDC(HDC dc) {
  if (!dc || dc != impl_->dc)
    return DDERR_INVALIDPARAMS;
  delete impl_->dc;
  impl_->dc = nullptr;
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
  displayWidth_ = static_cast<int>(width);
  displayHeight_ = static_cast<int>(height);
  return DD_OK;
}

HRESULT IDirectDraw7::CreateSurface(DDSURFACEDESC2 *desc, IDirectDrawSurface7 **surface,
                                    void * /*outer*/) {
  if (!desc || !surface)
    return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  constexpr DWORD kChainCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  if (desc->dwFlags == (DDSD_CAPS | DDSD_BACKBUFFERCOUNT) && desc->ddsCaps.dwCaps == kChainCaps) {
    if (FaultActive("CreateSurface.flipchain"))
      return DDERR_GENERIC;
    // A zero width means no mode was set, because SetDisplayMode refuses zero.
    if (desc->dwBackBufferCount != 1 || displayWidth_ == 0)
      return DDERR_INVALIDPARAMS;
    auto *front = new IDirectDrawSurface7(displayWidth_, displayHeight_);
    front->impl_->isPrimary = true;
    front->impl_->backBuffer = new IDirectDrawSurface7(displayWidth_, displayHeight_);
    // This pointer is what makes Draw follow a record on the back buffer; the front has none and
    // paints directly.
    front->impl_->backBuffer->impl_->front = front;
    *surface = front;
    return DD_OK;
  }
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
