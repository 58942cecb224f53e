// The fixed screen geometry.
#pragma once

#include "platform/win_types.h"

struct ScreenLayout {
  int32_t textX;
  int32_t textY;
  int32_t rectTop;
  int32_t rectBottom;
  int32_t rectRight;
  int32_t rectLeft;
  int32_t fontHeight;
  int32_t textRed;
  int32_t textGreen;
  int32_t textBlue;
  int32_t cellWidth;
  int32_t lineHeight;
};

// Called by every routine that draws at the fixed places: a layout holding the defaults.
ScreenLayout MakeLayout();
// Called by MakeLayout: the text origin, the font height and the text colour.
void SetLayoutText(ScreenLayout &layout, int x, int y, int fontHeight, int red, int green,
                   int blue);
// Called by MakeLayout, the layers and ScreenRect: the scratch rectangle, given top, bottom,
// right, left.
void SetLayoutRect(ScreenLayout &layout, int top, int bottom, int right, int left);
// Called by MakeLayout: the step from one glyph cell to the next, and from line to line.
void SetLayoutCell(ScreenLayout &layout, int cellWidth, int lineHeight);
// Called by the message text for each glyph, and by the comforts that find a glyph on the
// screen: how far right of the text origin the glyph in `column` (from 0) is drawn, and how
// far below it the glyphs of `line` (from 0). The first line stands a pixel lower than the
// line step would put it.
int GlyphXOffset(const ScreenLayout &layout, int column);
int GlyphYOffset(const ScreenLayout &layout, int line);
// Called by the layers and ScreenRect: the screen rectangle (left, top, right, bottom) of the
// layout's rectangle fields.
RECT LayoutRect(const ScreenLayout &layout);
// Called by the transitions and the title menu, which draw at their own places: a rectangle
// built through a fresh layout.
RECT ScreenRect(int left, int top, int right, int bottom);
