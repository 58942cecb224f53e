// What the comforts draw over the game's picture as presented: the glyphs of a page yet
// to come covered and its end mark, the backlog and the settings screen over the darkened
// picture in the game's font and colours, the help, the answer the reader's arrows
// picked, the command bar's button under the pointer, the title's gear, the auto-advance
// mark and a notice. Drawn into a picture of its own, never into the game's surfaces.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/canvas/offscreen_canvas.h"
#include "platform/host.h"
#include "reader/help_text.h"
#include "reader/panel_painter.h"
#include "reader/reader.h"

class OverlayPainter {
public:
  // `help`: the lines the help shows, UTF-8, kept.
  explicit OverlayPainter(std::span<const HelpLine> help);

  // Whether anything of the reader is to be drawn over the game.
  static bool HasAnything(const Reader &reader);
  // `picture` (800 x 600) with the reader's covers drawn over it; null pixels when
  // there is nothing to draw or nothing to draw with.
  PixelView Paint(const PixelView &picture, const Reader &reader);
  // The backlog's row at height `y` of the picture: from 0 down, below 0 above the first.
  int BacklogRowAt(int y) const;
  // `picture` with the settings screen over it, for faithful play, which has no reader.
  PixelView Paint(const PixelView &picture, const SettingsScreen &screen);

private:
  bool Start(const PixelView &picture);
  void Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932);
  void PaintReveal(const PixelView &picture, const TextReveal &reveal);
  void CoverRows(const PixelView &picture, const RECT &area);
  void PaintPageEnd(const GlyphCell &cell);
  void PaintBacklog(const Reader &reader);
  void PaintSettings(const SettingsScreen &screen);
  void PaintSettingsRow(const SettingsScreen &screen, int index);
  void PaintHelp();
  void PaintPickedAnswer(const Reader &reader);
  void PaintGear();
  void PaintAutoMark();
  // In the top left corner, or over a screen in its hint's place.
  void PaintNotice(const std::string &utf8, bool inHintsPlace);

  std::span<const HelpLine> help_;
  OffscreenCanvas canvas_;
  PanelPainter panel_;
  HFONT smallFont_ = nullptr;
  COLORREF pageColour_ = 0;
  int besideText_ = 0; // a column of the message window left of every glyph
};
