/*
 * Draws the parts of a reader's screen straight onto a canvas it borrows, which must outlive it.
 * Fonts and ink are taken once, from the game's layout, when the painter is made. Backdrop darkens
 * what is already there, so it comes before rows and frames. Texts go through Text and borders
 * through Outline, which turns inclusive bounds into the exclusive ones Fill takes.
 */
#include "reader/panel_painter.h"

#include <algorithm>
#include <optional>

#include "display/screen_layout.h"
#include "platform/encoding.h"
#include "platform/host.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kSmallHeight = 16;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0xB4B4B4;
constexpr COLORREF kBlack = 0;
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kBlack565 = 0;

} // namespace

std::string ShownCp932(const std::string &utf8) {
  if (std::optional<std::string> text = Utf8ToCp932(utf8))
    return *text;
  // One character without a Shift-JIS form sends the whole text here, and the replacement goes by
  // byte: a character of three UTF-8 bytes shows as three question marks.
  std::string ascii = utf8;
  for (char &c : ascii)
    if (static_cast<unsigned char>(c) >= 0x80)
      c = '?';
  return ascii;
}

PanelPainter::PanelPainter(OffscreenCanvas &canvas) : canvas_(canvas) {
  const ScreenLayout layout = MakeLayout();
  pageFont_ = canvas_.GameFont(layout.fontHeight);
  rowFont_ = canvas_.GameFont(kRowHeight);
  smallFont_ = canvas_.GameFont(kSmallHeight);
  // A COLORREF holds red in its lowest byte, then green, then blue.
  pageColour_ =
      static_cast<COLORREF>(layout.textRed | layout.textGreen << 8 | layout.textBlue << 16);
  pageLineHeight_ = std::max<int>(layout.lineHeight, layout.fontHeight + 4);
}

void PanelPainter::Backdrop(const std::string &title, const std::string &hint) {
  canvas_.Dim({0, 0, kPictureWidth, kPictureHeight}, Dimming::Quarter);
  Text(smallFont_, kWhite, kLeft, 12, ShownCp932(title));
  Text(smallFont_, kWhite, kLeft, kHintTop, ShownCp932(hint));
}

void PanelPainter::PageText(int x, int y, const std::string &cp932) {
  Text(pageFont_, pageColour_, x, y, cp932);
}

void PanelPainter::RowText(int x, int y, const std::string &utf8, bool grey) {
  Text(rowFont_, grey ? kGrey : pageColour_, x, y, ShownCp932(utf8));
}

void PanelPainter::Highlight(int left, int top, int right, int bottom) {
  canvas_.Dim({left, top, right, bottom}, Dimming::Half);
  // The bounds come in exclusive and Outline wants them inclusive, hence the one less.
  Outline(left, top, right - 1, bottom - 1, kWhite565);
}

void PanelPainter::Frame(int left, int top, int right, int bottom) {
  // The dark edge lies a pixel outside the bounds given, and the white line is two pixels thick,
  // growing inwards.
  Outline(left - 1, top - 1, right + 1, bottom + 1, kBlack565);
  Outline(left, top, right, bottom, kWhite565);
  Outline(left + 1, top + 1, right - 1, bottom - 1, kWhite565);
}

// Every text over the picture has a shadow, to stay legible on any picture.
void PanelPainter::Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932) {
  // The shadow goes first, so that the text lies over it.
  canvas_.Text(font, kBlack, x + 1, y + 1, cp932);
  canvas_.Text(font, colour, x, y, cp932);
}

// A line a pixel wide just inside the bounds, every one inclusive.
void PanelPainter::Outline(int left, int top, int right, int bottom, uint16_t colour) {
  canvas_.Fill({left, top, right + 1, top + 1}, colour);
  canvas_.Fill({left, bottom, right + 1, bottom + 1}, colour);
  canvas_.Fill({left, top, left + 1, bottom + 1}, colour);
  canvas_.Fill({right, top, right + 1, bottom + 1}, colour);
}
