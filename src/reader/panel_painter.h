// The look the reader's screens share (the backlog, the settings screen, the save
// slots): the picture darkened, a title and a hint line in white, rows in the game's
// font and ink, the focused row framed. Drawn on a canvas over the presented picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas/offscreen_canvas.h"

class PanelPainter {
public:
  static constexpr int kLeft = 60;
  static constexpr int kHintTop = 572;

  explicit PanelPainter(OffscreenCanvas &canvas);

  // The whole picture darkened, the title over it and the hint at its foot (UTF-8).
  void Backdrop(const std::string &title, const std::string &hint);
  // A row's text, its top left at (x, y): Shift-JIS in the game's page font and ink,
  // or UTF-8 in the rows' font, in that ink or grey.
  void PageText(int x, int y, const std::string &cp932);
  void RowText(int x, int y, const std::string &utf8, bool grey = false);
  // A darker band with a white frame round it, every bound exclusive on the right and bottom.
  void Highlight(int left, int top, int right, int bottom);
  // A white frame with a dark edge, seen on any picture; every bound inclusive.
  void Frame(int left, int top, int right, int bottom);
  int PageLineHeight() const { return pageLineHeight_; }

private:
  void Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932);
  void Outline(int left, int top, int right, int bottom, uint16_t colour);

  OffscreenCanvas &canvas_;
  HFONT pageFont_ = nullptr;
  HFONT rowFont_ = nullptr;
  HFONT smallFont_ = nullptr;
  COLORREF pageColour_ = 0;
  int pageLineHeight_ = 0;
};

// UTF-8 as Shift-JIS; text with no Shift-JIS form (a path in another script) as ASCII.
std::string ShownCp932(const std::string &utf8);
