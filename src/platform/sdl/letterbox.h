// Where a picture goes in a window or on a screen of another size, and the way back
// from a pointer position to a picture pixel.
#pragma once

#include "platform/host.h"

struct PixelSize {
  int width;
  int height;
};

struct PixelRect {
  int x;
  int y;
  int width;
  int height;
};

struct PicturePoint {
  int x;
  int y;
};

constexpr PixelSize kGamePicture{kPictureWidth, kPictureHeight};

struct Placement {
  PixelSize picture;
  PixelRect area;     // in output pixels; the rest is black bars
  bool wholeMultiple; // scaled by 1, 2, 3...: sharp nearest-neighbour scaling
};

// The largest size of the picture's own proportions that fits, centred.
Placement PlacePicture(PixelSize output, PixelSize picture);

// An output position (bars included) as the picture pixel under it, clamped to the
// picture's edges.
PicturePoint MapToPicture(const Placement &placement, double outputX, double outputY);
// The way there: the output position at the middle of a picture pixel.
void MapFromPicture(const Placement &placement, PicturePoint point, double &outputX,
                    double &outputY);

// The window for --window: the game's size, or the largest 4:3 size that fits a
// smaller usable desktop area.
PixelSize FitWindow(PixelSize usable);
