/*
 * Works out where a picture lands in an output of another size and converts positions both ways.
 * PlacePicture takes its size from Fit, centres it and records the result in a Placement, which is
 * all the two mapping functions need. FitWindow applies the same fit to a desktop area.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest size of the proportions of `shape` within `bounds`.
PixelSize Fit(PixelSize bounds, PixelSize shape) {
  const long width = std::max(bounds.width, 0);
  const long height = std::max(bounds.height, 0);
  if (shape.width <= 0 || shape.height <= 0)
    return {0, 0};
  // Cross products compare the proportions without division. For 800x600 in 1920x1080, 1152000 >=
  // 864000, so the height limits: 1080 * 800 / 600 = 1440 wide.
  if (width * shape.height >= height * shape.width)
    return {static_cast<int>(height * shape.width / shape.height), static_cast<int>(height)};
  return {static_cast<int>(width), static_cast<int>(width * shape.height / shape.width)};
}

} // namespace

Placement PlacePicture(PixelSize output, PixelSize picture) {
  const PixelSize size = Fit(output, picture);
  const PixelRect area{(std::max(output.width, 0) - size.width) / 2,
                       (std::max(output.height, 0) - size.height) / 2, size.width, size.height};
  const int scale = picture.width > 0 ? size.width / picture.width : 0;
  const bool whole =
      scale >= 1 && size.width == scale * picture.width && size.height == scale * picture.height;
  return {picture, area, whole};
}

PicturePoint MapToPicture(const Placement &placement, double outputX, double outputY) {
  const PixelRect &a = placement.area;
  const PixelSize &p = placement.picture;
  // PlacePicture yields an empty area for an empty output or picture; going on would divide by
  // zero.
  if (a.width <= 0 || a.height <= 0)
    return {0, 0};
  const int x = static_cast<int>(std::floor((outputX - a.x) * p.width / a.width));
  const int y = static_cast<int>(std::floor((outputY - a.y) * p.height / a.height));
  return {std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1)};
}

void MapFromPicture(const Placement &placement, PicturePoint point, double &outputX,
                    double &outputY) {
  const PixelRect &a = placement.area;
  const PixelSize &p = placement.picture;
  // The half aims at the pixel's middle, so MapToPicture finds the same pixel again despite its
  // floor.
  outputX = a.x + (point.x + 0.5) * a.width / std::max(p.width, 1);
  outputY = a.y + (point.y + 0.5) * a.height / std::max(p.height, 1);
}

PixelSize FitWindow(PixelSize usable) {
  if (usable.width >= kGamePicture.width && usable.height >= kGamePicture.height)
    return kGamePicture;
  return Fit(usable, kGamePicture);
}
