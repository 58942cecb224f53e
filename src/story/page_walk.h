// A page's text walked as the game's message window walks it, for the tools that read a
// story: two bytes a cell, kGlyphsPerLine cells a line, and at each step the markers
// tested in the order line break "＊", wrap, picture only "＠", choice "＾". A marker
// takes the cell after it into its own step, so a marker right after another is drawn as
// a glyph. The text ends at its first zero byte, as the game's string does.
#pragma once

#include <functional>
#include <string_view>

struct PageGlyph {
  std::string_view bytes; // two bytes, or the one before the end
  int line;               // from 0, as the window lays the page out
  int piece;              // from 0: the lines the markers make, wraps not counted
  int column;             // from 0, the glyph's cell on its line
};

struct PageMarks {
  bool choice = false;      // a choice marker was taken up
  bool pictureOnly = false; // a picture-only marker was taken up
};

// Calls `glyph` for each glyph the window draws, in order.
PageMarks WalkPage(std::string_view text, const std::function<void(const PageGlyph &)> &glyph);
