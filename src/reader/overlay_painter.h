// What the comforts draw over the game's picture as presented: the backlog over the
// darkened picture in the game's font and colours, the help, the auto-advance mark and
// a notice. Drawn into a picture of its own, never into the game's surfaces.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "reader/help_text.h"
#include "reader/reader.h"

class OverlayPainter {
public:
  // `help`: the lines the help shows, UTF-8, kept.
  explicit OverlayPainter(std::span<const HelpLine> help);
  ~OverlayPainter();
  OverlayPainter(const OverlayPainter &) = delete;
  OverlayPainter &operator=(const OverlayPainter &) = delete;

  // Whether anything of the reader is to be drawn over the game.
  static bool HasAnything(const Reader &reader);
  // `picture` (800 x 600) with the reader's covers drawn over it; null pixels when
  // there is nothing to draw or nothing to draw with.
  PixelView Paint(const PixelView &picture, const Reader &reader);

private:
  void Darken(int left, int top, int right, int bottom, int shift);
  void Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932, bool shadow);
  void PaintBacklog(const Reader &reader);
  void PaintHelp();
  void PaintAutoMark();
  void PaintNotice(const std::string &utf8);

  std::span<const HelpLine> help_;
  IDirectDraw7 *directDraw_ = nullptr;
  IDirectDrawSurface7 *surface_ = nullptr;
  HFONT pageFont_ = nullptr;
  HFONT smallFont_ = nullptr;
  COLORREF pageColour_ = 0;
  int lineHeight_ = 0;
};
