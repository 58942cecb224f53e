// A surface's state and drawing. The back buffer of the flip chain keeps the steps that
// drew its pixels: a frame drawn step for step as the last one skips what its pixels
// already hold, and draws the skipped steps only when its pixels are needed halfway or
// the frame departs from the record.
#pragma once

#include <optional>

#include "platform/ddraw.h"
#include "platform/ddraw/blit.h"
#include "platform/ddraw/draw_step.h"
#include "platform/ddraw/drawing_record.h"
#include "platform/ddraw/surface_pixels.h"

class IDirectDrawSurface7::Impl {
public:
  Impl(IDirectDrawSurface7 &surface, int width, int height);
  ~Impl();

  // Called by BitBlt's text counterpart and by Blt: one drawing operation; `coversAll`
  // says that it overwrites every pixel.
  void Draw(DrawStep step, bool coversAll);
  // Called before pixels are read: they hold exactly what was drawn.
  void DrawSkippedSteps();
  // Called before any surface's pixels change or go: the back buffer that is skipping
  // first draws what it skipped, while its steps' sources still hold what they held.
  static void DrawWhatTheBackBufferSkipped();
  // Writable pixels: the surface's own, with no record of how they were drawn.
  uint16_t *OwnPixels();
  HRESULT BltWithin(const RECT &to, const RECT &from, std::optional<KeyRange> key);

  IDirectDrawSurface7 &surface;
  int width;
  int height;
  SurfacePixels pixels;
  DrawingRecord record;
  bool hasKey = false;
  DDCOLORKEY key{};
  HDC dc = nullptr;
  // The flip chain: the front owns its back buffer; the back buffer points back.
  IDirectDrawSurface7 *backBuffer = nullptr;
  IDirectDrawSurface7 *front = nullptr;
  bool isPrimary = false;

private:
  void Paint(const DrawStep &step);
};
