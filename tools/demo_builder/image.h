// Pictures as the tool paints them: premultiplied RGBA in floats, so that shapes can be
// layered with soft edges before the result is written as a bitmap.
#pragma once

#include <vector>

struct Color {
  float r = 0, g = 0, b = 0;
};

// A colour from 0..255 components, as designers write them.
Color Rgb(int r, int g, int b);
Color Mix(Color a, Color b, float t);
Color Scale(Color c, float k);

class Image {
public:
  Image(int width, int height, Color fill = {}, float alpha = 1);

  int width() const { return width_; }
  int height() const { return height_; }

  // Source-over compositing of `c` with coverage `alpha` (0..1); outside pixels are ignored.
  void Blend(int x, int y, Color c, float alpha);
  Color ColorAt(int x, int y) const; // not premultiplied
  float AlphaAt(int x, int y) const;

private:
  int width_, height_;
  std::vector<float> rgba_;
};
