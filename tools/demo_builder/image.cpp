/*
 * Stores pixels with their colour already multiplied by alpha, and composites onto them. Blend
 * takes a plain colour, weights it by coverage and keeps the rest of what was there. ColorAt
 * divides the alpha out again, so its result can be blended into another image.
 */
#include "image.h"

#include <algorithm>

Color Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color Scale(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}

Image::Image(int width, int height, Color fill, float alpha)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = fill.r * alpha;
    rgba_[i + 1] = fill.g * alpha;
    rgba_[i + 2] = fill.b * alpha;
    rgba_[i + 3] = alpha;
  }
}

void Image::Blend(int x, int y, Color c, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0)
    return;
  alpha = std::min(alpha, 1.0f);
  float *p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float keep = 1 - alpha;
  p[0] = c.r * alpha + p[0] * keep;
  p[1] = c.g * alpha + p[1] * keep;
  p[2] = c.b * alpha + p[2] * keep;
  p[3] = alpha + p[3] * keep;
}

// The caller must keep x and y inside the picture, as only Blend checks them. An empty pixel gives
// black rather than a division by zero.
Color Image::ColorAt(int x, int y) const {
  const float *p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (p[3] <= 0)
    return {};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

float Image::AlphaAt(int x, int y) const {
  return rgba_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
}
