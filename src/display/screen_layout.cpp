/*
 * Supplies the default text and rectangle geometry and turns it into glyph offsets and Windows
 * rectangles. MakeLayout returns a fresh copy, so a caller can overwrite its rectangle without
 * disturbing the defaults.
 */
#include "display/screen_layout.h"

ScreenLayout MakeLayout() {
  ScreenLayout layout{};
  SetLayoutText(layout, 78, 440, 25, 255, 255, 255);
  SetLayoutRect(layout, 425, 575, 750, 50);
  SetLayoutCell(layout, 26, 26);
  return layout;
}

void SetLayoutText(ScreenLayout &layout, int x, int y, int fontHeight, int red, int green,
                   int blue) {
  layout.textX = x;
  layout.textY = y;
  layout.fontHeight = fontHeight;
  layout.textRed = red;
  layout.textGreen = green;
  layout.textBlue = blue;
}

void SetLayoutRect(ScreenLayout &layout, int top, int bottom, int right, int left) {
  layout.rectTop = top;
  layout.rectBottom = bottom;
  layout.rectRight = right;
  layout.rectLeft = left;
}

void SetLayoutCell(ScreenLayout &layout, int cellWidth, int lineHeight) {
  layout.cellWidth = cellWidth;
  layout.lineHeight = lineHeight;
}

int GlyphXOffset(const ScreenLayout &layout, int column) {
  return layout.cellWidth * column;
}

int GlyphYOffset(const ScreenLayout &layout, int line) {
  return line == 0 ? 1 : layout.lineHeight * line;
}

RECT LayoutRect(const ScreenLayout &layout) {
  RECT rect;
  // SetRect wants left, top, right, bottom, while SetLayoutRect takes top, bottom, right, left.
  SetRect(&rect, layout.rectLeft, layout.rectTop, layout.rectRight, layout.rectBottom);
  return rect;
}

RECT ScreenRect(int left, int top, int right, int bottom) {
  ScreenLayout layout = MakeLayout();
  SetLayoutRect(layout, top, bottom, right, left);
  return LayoutRect(layout);
}
