#include "reader/glyph_cells.h"

#include <algorithm>

#include "display/screen_layout.h"
#include "scenario/message_text.h"
#include "story/page_walk.h"

namespace {

// The rows of a line's glyphs and their shadows, a pixel below and right of them.
int LineTop(const ScreenLayout &layout, int line) {
  return layout.textY + GlyphYOffset(layout, line);
}

int LineBottom(const ScreenLayout &layout, int line) {
  return LineTop(layout, line) + layout.fontHeight + 1;
}

// The first line stands a pixel low: its last row is the second line's first, and stays
// the first line's.
GlyphCell CellAt(const ScreenLayout &layout, int line, int column) {
  const int left = layout.textX + GlyphXOffset(layout, column);
  int top = LineTop(layout, line);
  if (line > 0)
    top = std::max(top, LineBottom(layout, line - 1));
  return {line, column, {left, top, left + layout.cellWidth, LineBottom(layout, line)}};
}

} // namespace

std::vector<GlyphCell> GlyphCells(std::string_view text) {
  const ScreenLayout layout = MakeLayout();
  std::vector<GlyphCell> cells;
  WalkPage(text, [&](const PageGlyph &glyph) {
    cells.push_back(CellAt(layout, glyph.line, glyph.column));
  });
  return cells;
}

GlyphCell CellAfter(const GlyphCell &cell) {
  if (cell.column + 1 >= kGlyphsPerLine)
    return CellAt(MakeLayout(), cell.line + 1, 0);
  return CellAt(MakeLayout(), cell.line, cell.column + 1);
}
