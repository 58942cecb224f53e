/*
 * Draws the reader's additions over a copy of the game's picture and returns a view of that copy,
 * or an empty view when there is nothing to draw. Each Paint first decides whether anything shows,
 * then copies the picture into the canvas, then lays the parts on it in a fixed order, later ones
 * on top. The source picture is only read, and stays the place from which the background behind
 * hidden text is taken. Positions are fixed pixels of the full picture size, so a picture of
 * another size is refused.
 */
#include "reader/overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/screen_layout.h"
#include "input/pointer_areas.h"

namespace {

constexpr int kSmallHeight = 16;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr uint16_t kWhite565 = 0xFFFF;

constexpr const char *kSettingsTitle = "設定  Settings";
constexpr const char *kSettingsHint =
    "↑↓: 選ぶ   ←→ / Enter / クリック: 変える   Esc / 右クリック / B: 閉じる";
constexpr const char *kWaits = "次回の起動から";
constexpr const char *kHelpButton = "設定画面を開く (F2)";

// The gear's white pixels, a run of them a row at a time, worked out once.
const std::vector<RECT> &GearRuns() {
  static const std::vector<RECT> runs = [] {
    const ScreenBox box = kSettingsGear;
    // The right edge is exclusive: a box from 0 to 10 has pixels 0 to 9 and its centre at 4.5.
    const double centreX = (box.left + box.right - 1) / 2.0;
    const double centreY = (box.top + box.bottom - 1) / 2.0;
    auto white = [&](int x, int y) {
      const double dx = x - centreX, dy = y - centreY;
      const double r = std::hypot(dx, dy);
      // The cosine peaks eight times in a turn, once for each tooth; a higher threshold would make
      // the teeth narrower. Radius below 4 is the hole, 4 to 9 the solid ring, 9 to 13 the teeth
      // only.
      const bool tooth = std::cos(8 * std::atan2(dy, dx)) > 0.2;
      return r >= 4 && (r < 9 || (r < 13 && tooth));
    };
    std::vector<RECT> found;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        if (!white(x, y))
          continue;
        int end = x + 1;
        while (end < box.right && white(end, y))
          ++end;
        found.push_back({x, y, end, y + 1});
        // The loop's own increment then skips the pixel at the run's end, which is already known
        // to be not white or outside the box.
        x = end;
      }
    return found;
  }();
  return runs;
}

constexpr RECT kWholePicture{0, 0, kPictureWidth, kPictureHeight};
constexpr int kBacklogTop = 40;

} // namespace

// The panel and the small font are made from the canvas, so the canvas must be declared before
// both in the class: members are initialised in order of declaration.
OverlayPainter::OverlayPainter(std::span<const HelpLine> help)
    : help_(help), canvas_(kPictureWidth, kPictureHeight), panel_(canvas_),
      smallFont_(canvas_.GameFont(kSmallHeight)) {
  const ScreenLayout layout = MakeLayout();
  // Red goes in the lowest byte: red 0x10, green 0x20 and blue 0x30 make 0x302010.
  pageColour_ =
      static_cast<COLORREF>(layout.textRed | layout.textGreen << 8 | layout.textBlue << 16);
  // A column just left of the text, where CoverRows picks up the window's background without any
  // glyph in it.
  besideText_ = layout.textX - 4;
}

// Gates the reader's Paint: something new drawn there needs its condition here too, or it will not
// appear when it is the only thing to show.
bool OverlayPainter::HasAnything(const Reader &reader) {
  return reader.Covering() != Cover::None || reader.ShowsAutoMark() || !reader.Notice().empty() ||
         reader.PickedAnswer() != 0 || !reader.Reveal().Covered().empty() ||
         reader.Reveal().Mark() || reader.ShowsGear() || reader.OutlinedButton();
}

bool OverlayPainter::Start(const PixelView &picture) {
  if (!canvas_.Ready() || picture.width != kPictureWidth || picture.height != kPictureHeight)
    return false;
  canvas_.Copy(picture);
  return true;
}

PixelView OverlayPainter::Paint(const PixelView &picture, const Reader &reader) {
  if (!HasAnything(reader) || !Start(picture))
    return {nullptr, 0, 0, 0};
  // Goes first because it overwrites parts of the picture with background; done later, it would
  // wipe out what was drawn there.
  PaintReveal(picture, reader.Reveal());
  if (reader.Covering() == Cover::None)
    PaintPickedAnswer(reader);
  if (const std::optional<Target> button = reader.OutlinedButton())
    panel_.Frame(button->left, button->top, button->right, button->bottom);
  if (reader.ShowsGear())
    PaintGear();
  if (reader.Covering() == Cover::Backlog)
    PaintBacklog(reader);
  if (reader.Covering() == Cover::Help)
    PaintHelp();
  if (const SettingsScreen *screen = reader.SettingsShown())
    PaintSettings(*screen);
  if (reader.ShowsAutoMark())
    PaintAutoMark();
  if (!reader.Notice().empty())
    PaintNotice(reader.Notice(), reader.Covering() == Cover::Backlog);
  return canvas_.View();
}

// The row is not limited to those on screen, so the caller has to check the upper end. The test
// for the top is needed because division rounds towards zero: y 39 would otherwise come out as row
// 0 instead of -1.
int OverlayPainter::BacklogRowAt(int y) const {
  return y < kBacklogTop ? -1 : (y - kBacklogTop) / panel_.PageLineHeight();
}

PixelView OverlayPainter::Paint(const PixelView &picture, const SettingsScreen &screen) {
  if (!screen.IsOpen() || !Start(picture))
    return {nullptr, 0, 0, 0};
  PaintSettings(screen);
  return canvas_.View();
}

void OverlayPainter::Text(HFONT font, COLORREF colour, int x, int y, const std::string &cp932) {
  // The black shadow is drawn first, a pixel right and down, so that the coloured text lies over
  // it.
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
  // One colour for each row keeps a background that changes from top to bottom. It is read from
  // the untouched picture, not from the canvas, and the rows are clamped so that neither is
  // addressed above or below the picture.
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
  // A notice (a copy made over the backlog) takes the hint's place while it shows.
  panel_.Backdrop(kBacklogTitle, reader.Notice().empty() ? kBacklogHint : "");
  const std::vector<std::string> &lines = reader.BacklogLines();
  const int first = reader.FirstBacklogLine();
  for (int row = 0; row < Reader::kBacklogRows; ++row) {
    const size_t index = static_cast<size_t>(first + row);
    // A backlog shorter than the screen, or scrolled near its end, leaves the remaining rows
    // empty.
    if (index >= lines.size())
      break;
    panel_.PageText(PanelPainter::kLeft, kBacklogTop + row * panel_.PageLineHeight(), lines[index]);
  }
}

void OverlayPainter::PaintSettings(const SettingsScreen &screen) {
  panel_.Backdrop(kSettingsTitle, kSettingsHint);
  for (int index = 0; index < screen.RowCount(); ++index)
    PaintSettingsRow(screen, index);
}

void OverlayPainter::PaintSettingsRow(const SettingsScreen &screen, int index) {
  const ScreenBox box = screen.RowBox(index);
  if (index == screen.Focused())
    panel_.Highlight(box.left, box.top, box.right, box.bottom);
  const int y = box.top + 4;
  panel_.RowText(box.left + 16, y, screen.Label(index));
  panel_.RowText(kSettingsValueLeft + 6, y, "←", true);
  panel_.RowText(kSettingsValueLeft + kSettingsBackWidth, y, screen.Value(index) + "  →");
  // Marks a setting whose change takes effect only from the next start.
  if (screen.Waits(index))
    panel_.RowText(kSettingsRight - 140, y, kWaits, true);
}

// The lines closer together as there are more of them, all above the settings button.
void OverlayPainter::PaintHelp() {
  canvas_.Dim({0, 0, kPictureWidth, kPictureHeight}, Dimming::Quarter);
  constexpr int top = 24;
  const int lines = std::max<int>(1, static_cast<int>(help_.size()));
  // With 440 pixels free, up to 20 lines stand 22 apart and 22 lines stand 20 apart. The line
  // count is at least 1 so that an empty help does not divide by zero.
  const int spacing = std::min(22, (kHelpSettingsButton.top - 4 - top) / lines);
  int y = top;
  for (const HelpLine &line : help_) {
    Text(smallFont_, kWhite, 48, y, ShownCp932(line.keys));
    Text(smallFont_, kWhite, 250, y, ShownCp932(line.japanese));
    Text(smallFont_, kWhite, 530, y, ShownCp932(line.english));
    y += spacing;
  }
  const ScreenBox button = kHelpSettingsButton;
  panel_.Highlight(button.left, button.top, button.right, button.bottom);
  panel_.RowText(button.left + 16, button.top + 5, kHelpButton);
}

// A frame round the rows that choose the answer: apart from the game's own highlight of
// the answer under the pointer.
void OverlayPainter::PaintPickedAnswer(const Reader &reader) {
  // The bands depend on how many answers the page has, so both the count and the answer must
  // match; with no match nothing is framed.
  for (const AnswerBand &band : kAnswerBands)
    if (band.choiceCount == reader.ChoiceCount() && band.answer == reader.PickedAnswer())
      panel_.Frame(kAnswerLeft - 1, band.top, kAnswerRight + 1, band.bottom);
}

// A white wheel of eight teeth round a hole, on a darkened square.
void OverlayPainter::PaintGear() {
  const ScreenBox box = kSettingsGear;
  canvas_.Dim({box.left, box.top, box.right, box.bottom}, Dimming::Half);
  for (const RECT &run : GearRuns())
    canvas_.Fill(run, kWhite565);
}

void OverlayPainter::PaintAutoMark() {
  canvas_.Dim({722, 6, 794, 28}, Dimming::Half);
  Text(smallFont_, kWhite, 732, 9, ShownCp932("AUTO"));
}

// In the top left corner, as small as the words; over the backlog in its hint's place.
void OverlayPainter::PaintNotice(const std::string &utf8, bool inHintsPlace) {
  const std::string text = ShownCp932(utf8);
  // PaintBacklog leaves the hint empty while a notice shows, so the two texts do not overlap here.
  if (inHintsPlace) {
    Text(smallFont_, kWhite, PanelPainter::kLeft, PanelPainter::kHintTop, text);
    return;
  }
  const SIZE size = canvas_.Measure(smallFont_, text);
  // The box follows the measured width with 10 pixels on either side: text 100 wide starts at 16
  // and ends at 116, in a box from 6 to 126.
  canvas_.Dim({6, 6, 6 + size.cx + 20, 32}, Dimming::Half);
  Text(smallFont_, kWhite, 16, 10, text);
}
