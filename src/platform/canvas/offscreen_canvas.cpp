/*
 * Draws into a system-memory DirectDraw surface that the canvas creates and owns. Copy, Put, Fill
 * and Dim write its RGB565 pixels directly, Text goes through a GDI device context on the same
 * surface, and View hands out the result. width_ and height_ bound the direct writes and the view,
 * and after Crop they may be smaller than the surface. Without a surface the drawing calls return
 * with nothing done.
 */
#include "platform/canvas/offscreen_canvas.h"

#include <algorithm>

#include "platform/encoding.h"

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
  DirectDrawCreateEx(nullptr, reinterpret_cast<void **>(&directDraw_), IID_IDirectDraw7, nullptr);
  // Failure is carried by the pointers: surface_ stays null after this return, and the other
  // methods test it.
  if (!directDraw_)
    return;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  directDraw_->CreateSurface(&desc, &surface_, nullptr);
}

OffscreenCanvas::~OffscreenCanvas() {
  for (HFONT font : fonts_)
    DeleteObject(font);
  if (surface_)
    surface_->Release();
  if (directDraw_)
    directDraw_->Release();
}

void OffscreenCanvas::Crop(int width, int height) {
  // The smaller value wins, so a canvas cropped to 200 stays 200 wide after Crop(300, ...).
  width_ = std::min(width, width_);
  height_ = std::min(height, height_);
}

HFONT OffscreenCanvas::GameFont(int height) {
  const std::string face = Utf8ToCp932("ＭＳ　Ｐゴシック").value_or("");
  // Each call makes a new font, which the destructor deletes, so callers must not delete it or use
  // it after the canvas is gone.
  fonts_.push_back(CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                               FIXED_PITCH | FF_MODERN, face.c_str()));
  return fonts_.back();
}

void OffscreenCanvas::Copy(const PixelView &picture) {
  if (!surface_)
    return;
  uint16_t *pixels = surface_->Pixels();
  // Rows keep the surface's length after Crop: made 640 wide and cropped to 200, row 1 still
  // begins at pixel 640.
  const int pitch = surface_->Width();
  for (int y = 0; y < height_; ++y)
    std::copy_n(picture.pixels + static_cast<size_t>(y) * picture.pitch, width_,
                pixels + static_cast<size_t>(y) * pitch);
}

void OffscreenCanvas::Put(int x, int y, const PixelView &picture) {
  if (!surface_)
    return;
  uint16_t *pixels = surface_->Pixels();
  const int pitch = surface_->Width();
  for (int row = 0; row < picture.height; ++row)
    for (int column = 0; column < picture.width; ++column) {
      const int px = x + column, py = y + row;
      if (px >= 0 && px < width_ && py >= 0 && py < height_)
        pixels[py * pitch + px] = picture.pixels[static_cast<size_t>(row) * picture.pitch + column];
    }
}

template <typename F> void OffscreenCanvas::Each(const RECT &area, F f) {
  if (!surface_)
    return;
  uint16_t *pixels = surface_->Pixels();
  const int pitch = surface_->Width();
  // Right and bottom are exclusive: left -5 and right 10 visit columns 0 to 9. An area wholly
  // outside leaves the loops empty.
  const int x0 = std::max<int>(area.left, 0), x1 = std::min<int>(area.right, width_);
  const int y0 = std::max<int>(area.top, 0), y1 = std::min<int>(area.bottom, height_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      f(pixels[y * pitch + x]);
}

void OffscreenCanvas::Fill(const RECT &area, uint16_t rgb565) {
  Each(area, [rgb565](uint16_t &p) { p = rgb565; });
}

void OffscreenCanvas::Dim(const RECT &area, Dimming dimming) {
  const int shift = dimming == Dimming::Half ? 1 : 2;
  // The mask clears the bits that the shift pushes into the neighbouring channel: halved, white
  // 0xFFFF becomes 0x7FFF, then 0x7BEF.
  const uint16_t mask = dimming == Dimming::Half ? 0x7BEF : 0x39E7;
  Each(area, [shift, mask](uint16_t &p) { p = static_cast<uint16_t>((p >> shift) & mask); });
}

void OffscreenCanvas::Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932) {
  HDC dc = nullptr;
  if (!surface_ || FAILED(surface_->GetDC(&dc)))
    return;
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOutA(dc, x, y, cp932.c_str(), static_cast<int>(cp932.size()));
  surface_->ReleaseDC(dc);
}

SIZE OffscreenCanvas::Measure(HFONT font, const std::string &cp932) {
  SIZE size{0, 0};
  HDC dc = nullptr;
  if (!surface_ || FAILED(surface_->GetDC(&dc)))
    return size;
  SelectObject(dc, font);
  GetTextExtentPoint32A(dc, cp932.c_str(), static_cast<int>(cp932.size()), &size);
  surface_->ReleaseDC(dc);
  return size;
}

PixelView OffscreenCanvas::View() {
  if (!surface_)
    return {nullptr, 0, 0, 0};
  // The pixels and pitch stay the surface's; only the visible size is narrowed to the crop.
  PixelView view = surface_->View();
  view.width = width_;
  view.height = height_;
  return view;
}
