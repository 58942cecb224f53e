#include "platform/ddraw.h"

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

std::optional<KeyRange> BlitKey(const DDCOLORKEY &key) {
  if (key.dwColorSpaceLowValue > 0xFFFF)
    return std::nullopt;
  const DWORD high = std::min<DWORD>(key.dwColorSpaceHighValue, 0xFFFF);
  return KeyRange{static_cast<uint16_t>(key.dwColorSpaceLowValue), static_cast<uint16_t>(high)};
}

// The back buffer while it follows a frame that matches its recipe: at most one.
IDirectDrawSurface7 *follower = nullptr;

} // namespace

IDirectDrawSurface7::IDirectDrawSurface7(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

IDirectDrawSurface7::~IDirectDrawSurface7() {
  if (follower == this)
    follower = nullptr;
  CatchUpFollower();
  delete dc_;
  if (front_)
    front_->backBuffer_ = nullptr;
  if (backBuffer_) {
    backBuffer_->front_ = nullptr;
    delete backBuffer_;
  }
}

void IDirectDrawSurface7::CatchUpFollower() {
  if (follower)
    follower->Settle();
}

void IDirectDrawSurface7::Settle() {
  if (follower == this)
    follower = nullptr;
  if (!recipe_.Behind())
    return;
  for (const DrawStep &step : recipe_.CatchUp())
    Execute(step);
}

uint16_t *IDirectDrawSurface7::Pixels() {
  CatchUpFollower();
  recipe_.Forget();
  return pixels_.Write();
}

PixelView IDirectDrawSurface7::View() {
  Settle();
  return {pixels_.Read(), width_, height_, width_};
}

void IDirectDrawSurface7::SharePixels(std::shared_ptr<const std::vector<uint16_t>> pixels) {
  CatchUpFollower();
  recipe_.Forget();
  pixels_.Share(std::move(pixels));
}

void IDirectDrawSurface7::Draw(DrawStep step, bool coversAll) {
  if (!front_) {
    CatchUpFollower();
    recipe_.Forget();
    Execute(step);
    return;
  }
  switch (recipe_.Follow(step, coversAll)) {
  case SurfaceRecipe::Next::skip:
    follower = this;
    return;
  case SurfaceRecipe::Next::draw:
    Execute(step);
    break;
  case SurfaceRecipe::Next::redrawAll:
    for (const DrawStep &each : recipe_.Steps())
      Execute(each);
    break;
  }
  if (follower == this && !recipe_.Behind())
    follower = nullptr;
}

void IDirectDrawSurface7::Execute(const DrawStep &step) {
  uint16_t *pixels = pixels_.Write();
  if (const auto *text = std::get_if<TextStep>(&step)) {
    DrawTextStep({pixels, width_, height_, width_}, *text);
    return;
  }
  const BltStep &blt = std::get<BltStep>(step);
  const IDirectDrawSurface7 &source = *blt.source;
  const RECT &from = blt.from, &to = blt.to;
  const ConstPixelBlock sourceBlock{source.Pixels() + from.top * source.width_ + from.left,
                                    from.right - from.left, from.bottom - from.top, source.width_};
  const PixelBlock destBlock{pixels + to.top * width_ + to.left, to.right - to.left,
                             to.bottom - to.top, width_};
  BlitPixels(sourceBlock, destBlock, blt.key);
}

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
    if (!source->hasKey_)
      return DDERR_NOCOLORKEY;
    key = BlitKey(source->key_);
  }
  source->Settle();
  if (source == this)
    return BltWithin(*to, *from, key);
  const bool coversAll =
      !key && to->left == 0 && to->top == 0 && to->right == width_ && to->bottom == height_;
  Draw(BltStep{source, source->pixels_.Stamp(), *to, *from, key}, coversAll);
  return DD_OK;
}

// Within one surface the rectangles may overlap: the source is read from a copy.
HRESULT IDirectDrawSurface7::BltWithin(const RECT &to, const RECT &from,
                                       std::optional<KeyRange> key) {
  const int width = from.right - from.left, height = from.bottom - from.top;
  std::vector<uint16_t> copy(static_cast<size_t>(width) * height);
  const uint16_t *pixels = std::as_const(*this).Pixels();
  for (int y = 0; y < height; ++y)
    std::memcpy(copy.data() + y * width, pixels + (from.top + y) * width_ + from.left,
                width * sizeof(uint16_t));
  const PixelBlock destBlock{Pixels() + to.top * width_ + to.left, to.right - to.left,
                             to.bottom - to.top, width_};
  BlitPixels({copy.data(), width, height, width}, destBlock, key);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::Flip(IDirectDrawSurface7 * /*target*/, DWORD /*flags*/) {
  if (!isPrimary_ || !backBuffer_)
    return DDERR_GENERIC;
  backBuffer_->Settle();
  const bool unchanged = recipe_.SamePixelsAs(backBuffer_->recipe_);
  std::swap(pixels_, backBuffer_->pixels_);
  std::swap(recipe_, backBuffer_->recipe_);
  CurrentHost().Present(View(), unchanged);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetAttachedSurface(DDSCAPS2 *caps, IDirectDrawSurface7 **attached) {
  if (!caps || !attached)
    return DDERR_INVALIDPARAMS;
  *attached = nullptr;
  if (FaultActive("GetAttachedSurface"))
    return DDERR_GENERIC;
  if (caps->dwCaps != DDSCAPS_BACKBUFFER || !backBuffer_)
    return DDERR_NOTFOUND;
  *attached = backBuffer_;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::Lock(RECT *rect, DDSURFACEDESC2 *desc, DWORD /*flags*/,
                                  HANDLE /*event*/) {
  if (rect || !desc)
    return DDERR_INVALIDPARAMS;
  desc->dwWidth = static_cast<DWORD>(width_);
  desc->dwHeight = static_cast<DWORD>(height_);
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
  hasKey_ = key != nullptr;
  key_ = key ? *key : DDCOLORKEY{};
  return DD_OK;
}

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
  displayWidth_ = static_cast<int>(width);
  displayHeight_ = static_cast<int>(height);
  return DD_OK;
}

HRESULT IDirectDraw7::CreateSurface(DDSURFACEDESC2 *desc, IDirectDrawSurface7 **surface,
                                    void * /*outer*/) {
  if (!desc || !surface)
    return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  constexpr DWORD chainCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  if (desc->dwFlags == (DDSD_CAPS | DDSD_BACKBUFFERCOUNT) && desc->ddsCaps.dwCaps == chainCaps) {
    if (FaultActive("CreateSurface.flipchain"))
      return DDERR_GENERIC;
    if (desc->dwBackBufferCount != 1 || displayWidth_ == 0)
      return DDERR_INVALIDPARAMS;
    auto *front = new IDirectDrawSurface7(displayWidth_, displayHeight_);
    front->isPrimary_ = true;
    front->backBuffer_ = new IDirectDrawSurface7(displayWidth_, displayHeight_);
    front->backBuffer_->front_ = front;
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
