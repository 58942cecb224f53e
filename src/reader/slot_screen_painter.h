// The slot screen drawn over the picture as presented (or over what the reader's
// overlays made of it), into a picture of its own.
#pragma once

#include <string>

#include "platform/canvas/offscreen_canvas.h"
#include "platform/host.h"
#include "reader/slot_screen.h"

class SlotScreenPainter {
public:
  SlotScreenPainter();
  // Null pixels when the screen is closed or there is nothing to draw with.
  PixelView Paint(const PixelView &picture, const SlotScreen &screen);

private:
  void PaintCell(const SlotCell &cell, int index, bool selected);
  std::string Fitting(const std::string &cp932);
  void Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932);

  OffscreenCanvas canvas_;
  HFONT font_ = nullptr;
  HFONT smallFont_ = nullptr;
};
