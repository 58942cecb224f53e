// The question dialog drawn over the picture: a caption bar, the text and a row of
// buttons (OK, then Cancel when the box has one), sized from the measured texts.
#pragma once

#include "platform/sdl/letterbox.h"

struct DialogTexts {
  PixelSize text;
  PixelSize caption; // {0, 0}: no caption bar
  PixelSize okLabel;
  PixelSize cancelLabel;
};

struct DialogLayout {
  PixelRect box;
  PixelRect captionBar;
  PicturePoint captionAt; // top-left of the caption's text cell
  PicturePoint textAt;
  int buttonCount; // 1 or 2
  PixelRect buttons[2];
  PicturePoint labelAt[2];
};

// The least room kept between the box and the edges of its area.
constexpr int kDialogMargin = 8;

constexpr int kOkButton = 0;
constexpr int kCancelButton = 1;

// Centred in an area of `area` pixels, never wider or taller than the area.
DialogLayout LayOutDialog(PixelSize area, const DialogTexts &texts, bool withCancel);

// The button under a point (right and bottom edges outside), or -1.
int ButtonAt(const DialogLayout &layout, PicturePoint point);
