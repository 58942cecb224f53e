// The page's text on the 24-glyph grid, with its markers.
#pragma once

// The cells of a line of the message window; the tools that read a story walk its pages
// on the same grid.
inline constexpr int kGlyphsPerLine = 24;

// Called by the play frame over the window and by a new record's pre-scan: takes up the
// markers, and draws the glyphs only in stage 0. Always 1, unused.
int LayoutMessageText();
// Called by LayoutMessageText for each cell: the glyph at the text origin plus the offsets.
int DrawGlyph(int xOffset, int yOffset);
// Called by DrawGlyph: the text with its shadow, its top left at (x, y) of the back buffer.
void DrawTextAt(int x, int y, const char *text);
