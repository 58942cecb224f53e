// Pixel buffers and ink boxes for the text tests.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/ddraw.h"
#include "platform/gdi/font_face.h"

// The smallest rectangle holding every pixel that is not `background`; empty (right <=
// left) when there is none.
inline RECT InkBox(const uint16_t *pixels, int width, int height, uint16_t background) {
  // Starts inside out, so the first inked pixel sets all four sides: one at (3, 5) gives {3, 5, 4,
  // 6}. Without ink it stays that way, so compare right with left before subtracting them, which
  // would overflow.
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[y * width + x] != background)
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
  return box;
}

struct Canvas {
  Canvas(int width, int height, uint16_t background)
      : width(width), height(height), pixels(static_cast<size_t>(width) * height, background) {}
  // Points into the canvas's own pixels, so the target must not outlive the canvas. Rows have no
  // padding, hence the width again at the end.
  PixelTarget Target() { return {pixels.data(), width, height, width}; }
  uint16_t At(int x, int y) const { return pixels[y * width + x]; }
  int width;
  int height;
  std::vector<uint16_t> pixels;
};

// A picture surface, as the game makes them, released at the end of the test.
class TestSurface {
public:
  TestSurface(int width, int height, uint16_t background) {
    DirectDrawCreateEx(nullptr, reinterpret_cast<void **>(&directDraw_), IID_IDirectDraw7, nullptr);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    // Tells DirectDraw which fields of the description are filled in.
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = width;
    desc.dwHeight = height;
    directDraw_->CreateSurface(&desc, &surface_, nullptr);
    std::fill_n(surface_->Pixels(), width * height, background);
  }
  ~TestSurface() {
    // The surface goes before the object that created it.
    surface_->Release();
    directDraw_->Release();
  }
  // A copy would release the same two pointers a second time.
  TestSurface(const TestSurface &) = delete;
  TestSurface &operator=(const TestSurface &) = delete;

  IDirectDrawSurface7 *operator->() const { return surface_; }
  // A snapshot that later drawing does not change, for comparing before and after.
  std::vector<uint16_t> Copy() const {
    return {surface_->Pixels(), surface_->Pixels() + surface_->Width() * surface_->Height()};
  }
  uint16_t At(int x, int y) const { return surface_->Pixels()[y * surface_->Width() + x]; }
  RECT Ink(uint16_t background) const {
    return InkBox(surface_->Pixels(), surface_->Width(), surface_->Height(), background);
  }

private:
  IDirectDraw7 *directDraw_ = nullptr;
  IDirectDrawSurface7 *surface_ = nullptr;
};
