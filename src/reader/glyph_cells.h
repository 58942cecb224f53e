// Where the message window draws each glyph of a page: the game's own walk of the page
// (story/page_walk.h) on the game's own layout (display/screen_layout.h).
#pragma once

#include <string_view>
#include <vector>

#include "platform/win_types.h"

struct GlyphCell {
  int line;   // from 0
  int column; // from 0
  RECT area;  // the glyph and its shadow on the picture, right and bottom exclusive
};

// In reading order, markers left out.
std::vector<GlyphCell> GlyphCells(std::string_view text);
// Where a glyph after `cell` would go: the next cell of its line, or the next line's
// first when the line is full.
GlyphCell CellAfter(const GlyphCell &cell);
