#include "reader/overlay_painter.h"

#include <algorithm>

#include "display/screen_layout.h"
#include "input/pointer_areas.h"
#include "platform/encoding.h"

namespace {

constexpr int kSmallHeight = 16;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kBlack565 = 0;

// Text that has no Shift-JIS form (a path in another script) is shown as ASCII.
std::string Cp932(const std::string &utf8) {
  if (std::optional<std::string> text = Utf8ToCp932(utf8))
    return *text;
  std::string ascii = utf8;
  for (char &c : ascii)
    if (static_cast<unsigned char>(c) >= 0x80)
      c = '?';
  return ascii;
}

constexpr RECT kWholePicture{0, 0, kPictureWidth, kPictureHeight};
constexpr int kBacklogTop = 40;

} // namespace

OverlayPainter::OverlayPainter(std::span<const HelpLine> help)
    : help_(help), canvas_(kPictureWidth, kPictureHeight) {
  const ScreenLayout layout = MakeLayout();
  pageFont_ = canvas_.GameFont(layout.fontHeight);
  smallFont_ = canvas_.GameFont(kSmallHeight);
  pageColour_ =
      static_cast<COLORREF>(layout.textRed | layout.textGreen << 8 | layout.textBlue << 16);
  lineHeight_ = std::max<int>(layout.lineHeight, layout.fontHeight + 4);
  besideText_ = layout.textX - 4;
}

bool OverlayPainter::HasAnything(const Reader &reader) {
  return reader.Covering() != Cover::None || reader.ShowsAutoMark() || !reader.Notice().empty() ||
         reader.PickedAnswer() != 0 || !reader.Reveal().Covered().empty() || reader.Reveal().Mark();
}

PixelView OverlayPainter::Paint(const PixelView &picture, const Reader &reader) {
  if (!canvas_.Ready() || !HasAnything(reader) || picture.width != kPictureWidth ||
      picture.height != kPictureHeight)
    return {nullptr, 0, 0, 0};
  canvas_.Copy(picture);
  PaintReveal(picture, reader.Reveal());
  if (reader.Covering() == Cover::None)
    PaintPickedAnswer(reader);
  if (reader.Covering() == Cover::Backlog)
    PaintBacklog(reader);
  if (reader.Covering() == Cover::Help)
    PaintHelp();
  if (reader.ShowsAutoMark())
    PaintAutoMark();
  if (!reader.Notice().empty())
    PaintNotice(reader.Notice());
  return canvas_.View();
}

int OverlayPainter::BacklogRowAt(int y) const {
  return y < kBacklogTop ? -1 : (y - kBacklogTop) / lineHeight_;
}

// Every text over the picture has a shadow, to stay legible on any picture.
void OverlayPainter::Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932) {
  canvas_.Text(font, kBlack, x + 1, y + 1, cp932);
  canvas_.Text(font, colour, x, y, cp932);
}

// The glyphs yet to come are covered by the window as the game drew it beside the text,
// row by row: its picture without them. A line's cells to come make one run.
void OverlayPainter::PaintReveal(const PixelView &picture, const TextReveal &reveal) {
  const std::span<const GlyphCell> covered = reveal.Covered();
  for (size_t first = 0; first < covered.size();) {
    size_t last = first;
    while (last + 1 < covered.size() && covered[last + 1].line == covered[first].line)
      ++last;
    const RECT &from = covered[first].area;
    CoverRows(picture, {from.left, from.top, covered[last].area.right, from.bottom});
    first = last + 1;
  }
  if (const std::optional<GlyphCell> mark = reveal.Mark())
    PaintPageEnd(*mark);
}

void OverlayPainter::CoverRows(const PixelView &picture, const RECT &area) {
  for (LONG y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, kPictureHeight); ++y)
    canvas_.Fill({area.left, y, area.right, y + 1},
                 picture.pixels[y * picture.pitch + besideText_]);
}

// A small ▼ in the game's ink, low in the cell after the page's last glyph.
void OverlayPainter::PaintPageEnd(const GlyphCell &cell) {
  const std::string mark = "\x81\xa5";
  const SIZE size = canvas_.Measure(smallFont_, mark);
  const int x = cell.area.left + (cell.area.right - cell.area.left - size.cx) / 2;
  Text(smallFont_, pageColour_, x, cell.area.bottom - size.cy - 2, mark);
}

void OverlayPainter::PaintBacklog(const Reader &reader) {
  canvas_.Dim(kWholePicture, Dimming::Quarter);
  const std::vector<std::string> &lines = reader.BacklogLines();
  const int first = reader.FirstBacklogLine();
  for (int row = 0; row < Reader::kBacklogRows; ++row) {
    const size_t index = static_cast<size_t>(first + row);
    if (index >= lines.size())
      break;
    Text(pageFont_, pageColour_, 60, kBacklogTop + row * lineHeight_, lines[index]);
  }
  Text(smallFont_, kWhite, 60, 12, Cp932(kBacklogTitle));
  // A notice (a copy made over the backlog) takes the hint's place while it shows.
  if (reader.Notice().empty())
    Text(smallFont_, kWhite, 60, kPictureHeight - 28, Cp932(kBacklogHint));
}

void OverlayPainter::PaintHelp() {
  canvas_.Dim(kWholePicture, Dimming::Quarter);
  int y = 24;
  for (const HelpLine &line : help_) {
    Text(smallFont_, kWhite, 48, y, Cp932(line.keys));
    Text(smallFont_, kWhite, 250, y, Cp932(line.japanese));
    Text(smallFont_, kWhite, 530, y, Cp932(line.english));
    y += 22;
  }
}

// A white frame with a dark edge round the rows that choose the answer: seen on any
// picture, and apart from the game's own highlight of the answer under the pointer.
void OverlayPainter::PaintPickedAnswer(const Reader &reader) {
  for (const AnswerBand &band : kAnswerBands)
    if (band.choiceCount == reader.ChoiceCount() && band.answer == reader.PickedAnswer()) {
      Outline(kAnswerLeft - 2, band.top - 1, kAnswerRight + 2, band.bottom + 1, kBlack565);
      Outline(kAnswerLeft - 1, band.top, kAnswerRight + 1, band.bottom, kWhite565);
      Outline(kAnswerLeft, band.top + 1, kAnswerRight, band.bottom - 1, kWhite565);
    }
}

// A line a pixel wide just inside the bounds, every one inclusive.
void OverlayPainter::Outline(int left, int top, int right, int bottom, uint16_t colour) {
  canvas_.Fill({left, top, right + 1, top + 1}, colour);
  canvas_.Fill({left, bottom, right + 1, bottom + 1}, colour);
  canvas_.Fill({left, top, left + 1, bottom + 1}, colour);
  canvas_.Fill({right, top, right + 1, bottom + 1}, colour);
}

void OverlayPainter::PaintAutoMark() {
  canvas_.Dim({722, 6, 794, 28}, Dimming::Half);
  Text(smallFont_, kWhite, 732, 9, Cp932("AUTO"));
}

void OverlayPainter::PaintNotice(const std::string &utf8) {
  canvas_.Dim({0, 566, kPictureWidth, 594}, Dimming::Half);
  Text(smallFont_, kWhite, 10, 571, Cp932(utf8));
}
