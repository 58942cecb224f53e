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

ScreenLayout MakeLayout();
void SetLayoutText(ScreenLayout &layout, int x, int y, int fontHeight, int red, int green,
                   int blue);
void SetLayoutRect(ScreenLayout &layout, int top, int bottom, int right, int left);
void SetLayoutCell(ScreenLayout &layout, int cellWidth, int lineHeight);
// The screen rectangle (left, top, right, bottom) of the layout's rectangle fields.
RECT LayoutRect(const ScreenLayout &layout);
// A rectangle built through a fresh layout, for the routines that draw at their own places.
RECT ScreenRect(int left, int top, int right, int bottom);
