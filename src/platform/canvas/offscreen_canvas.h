// A picture of its own, off the screen, in the game's pixels and the game's font: what the
// desktop draws over the game (the reader's overlays, a question) is drawn here, never
// into the game's surfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/host.h"

// Each colour channel shifted down one bit, or two.
enum class Dimming { Half, Quarter };

class OffscreenCanvas {
public:
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas &) = delete;
  OffscreenCanvas &operator=(const OffscreenCanvas &) = delete;

  // False when the platform gave no surface: then nothing is drawn.
  bool Ready() const { return surface_ != nullptr; }
  // From now on only the top left `width` x `height` is drawn on and shown.
  void Crop(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The game's face at `height` (a cell height, as GDI means it), kept by the canvas.
  HFONT GameFont(int height);
  // `picture`, as large as the canvas, copied in.
  void Copy(const PixelView &picture);
  // A smaller picture put with its top left at (x, y), what falls outside left out.
  void Put(int x, int y, const PixelView &picture);
  void Fill(const RECT &area, uint16_t rgb565);
  void Dim(const RECT &area, Dimming dimming);
  // Shift-JIS text on a transparent background, its top left at (x, y).
  void Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932);
  SIZE Measure(HFONT font, const std::string &cp932);
  PixelView View();

private:
  template <typename F> void Each(const RECT &area, F f);

  IDirectDraw7 *directDraw_ = nullptr;
  IDirectDrawSurface7 *surface_ = nullptr;
  std::vector<HFONT> fonts_;
  int width_;
  int height_;
};
