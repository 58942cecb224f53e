/*
 * Draws the slot screen into canvas_: the picture is copied in and dimmed, then the title, the
 * cells and the key help are laid over it. Cell positions come from the SlotScreen constants that
 * PointAt also uses, so a change to them moves the drawing and the pointer's cells together. Text
 * is drawn as CP932: literals and labels pass through Sjis first, while the slot's info is drawn
 * without conversion.
 */
#include "reader/slot_screen_painter.h"

#include <string>

#include "display/screen_layout.h"
#include "platform/encoding.h"
#include "reader/slot_picture.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0xA0A0A0;
constexpr COLORREF kBlack = 0;
constexpr uint16_t kEmpty565 = 0x2104;
constexpr uint16_t kFrame565 = 0xFFE0;
constexpr int kTitleHeight = 20;
constexpr int kSmallHeight = 14;

// A text that cannot be converted becomes empty, so it is left undrawn and the rest of the screen
// still appears.
std::string Sjis(const std::string &utf8) {
  return Utf8ToCp932(utf8).value_or(std::string());
}

} // namespace

SlotScreenPainter::SlotScreenPainter() : canvas_(kPictureWidth, kPictureHeight) {
  font_ = canvas_.GameFont(kTitleHeight);
  smallFont_ = canvas_.GameFont(kSmallHeight);
}

PixelView SlotScreenPainter::Paint(const PixelView &picture, const SlotScreen &screen) {
  if (!screen.IsOpen() || !canvas_.Ready() || picture.width != kPictureWidth ||
      picture.height != kPictureHeight)
    return {nullptr, 0, 0, 0};
  canvas_.Copy(picture);
  canvas_.Dim({0, 0, kPictureWidth, kPictureHeight}, Dimming::Quarter);
  const bool saving = screen.Mode() == SlotScreenMode::Save;
  const std::string title = std::string(saving ? "セーブ" : "ロード") + "  " +
                            std::to_string(screen.Page() + 1) + " / " +
                            std::to_string(screen.Pages());
  Text(font_, kWhite, 30, 18, Sjis(title));
  const std::vector<SlotCell> &cells = screen.Cells();
  for (size_t i = 0; i < cells.size(); ++i)
    PaintCell(cells[i], static_cast<int>(i), static_cast<int>(i) == screen.Selected());
  Text(smallFont_, kWhite, 30, kPictureHeight - 28,
       Sjis("矢印・クリックで選ぶ　Enterで決定　PageUp/PageDownでページ　Escで戻る"));
  return canvas_.View();
}

void SlotScreenPainter::PaintCell(const SlotCell &cell, int index, bool selected) {
  // Index 6 is column 2, row 1: left is 30 + 2 * 190 = 410 and top is 56 + 170 = 226.
  const int left = SlotScreen::kCellLeft + index % SlotScreen::kColumns * SlotScreen::kCellWidth;
  const int top = SlotScreen::kCellTop + index / SlotScreen::kColumns * SlotScreen::kCellHeight;
  // Filled before the picture and 3 pixels larger on each side, so that what is drawn next leaves
  // just a border of it showing.
  if (selected)
    canvas_.Fill({left - 3, top - 3, left + kSlotPictureWidth + 3, top + kSlotPictureHeight + 3},
                 kFrame565);
  // Put is told 160 x 120, so the vector must hold exactly that many pixels; an empty one gets the
  // plain fill.
  if (cell.picture.size() == static_cast<size_t>(kSlotPictureWidth) * kSlotPictureHeight)
    canvas_.Put(left, top,
                {cell.picture.data(), kSlotPictureWidth, kSlotPictureHeight, kSlotPictureWidth});
  else
    canvas_.Fill({left, top, left + kSlotPictureWidth, top + kSlotPictureHeight}, kEmpty565);
  Text(smallFont_, kWhite, left + 4, top + 4, Sjis(cell.label));
  const int below = top + kSlotPictureHeight + 4;
  if (!cell.info) {
    Text(smallFont_, kGrey, left, below, Sjis("（空き）"));
    return;
  }
  Text(smallFont_, kWhite, left, below, cell.info->when);
  Text(smallFont_, kWhite, left, below + 18, Fitting(cell.info->firstLine));
}

// As many of the line's glyphs as a cell's width holds.
std::string SlotScreenPainter::Fitting(const std::string &cp932) {
  std::string fits;
  for (size_t i = 0; i < cp932.size();) {
    const auto lead = static_cast<unsigned char>(cp932[i]);
    // In CP932 a byte from 0x81 to 0x9F or from 0xE0 up leads a two-byte character, while 0xA1 to
    // 0xDF are single-byte katakana. Stepping by this length keeps the cut between characters.
    const size_t length = (lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0 ? 2 : 1;
    const std::string longer = fits + cp932.substr(i, length);
    // Leaves 10 of the 190 pixels clear before the next column, so a line may be 180 wide.
    if (canvas_.Measure(smallFont_, longer).cx > SlotScreen::kCellWidth - 10)
      break;
    fits = longer;
    i += length;
  }
  return fits;
}

void SlotScreenPainter::Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932) {
  // The black copy goes first, one pixel right and down, to lie under the coloured text as its
  // shadow.
  canvas_.Text(font, kBlack, x + 1, y + 1, cp932);
  canvas_.Text(font, colour, x, y, cp932);
}
