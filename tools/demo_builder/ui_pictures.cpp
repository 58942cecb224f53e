// The player's own pictures: message window with its command bar, the answer
// highlight, the title menu, and the plain and veiled screens of the wipes and flash.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace {

// Lettering centred on (cx, cy), with an outline of `outline` pixels.
void Letter(Image &image, const Lettering &lettering, const std::string &text, int size, float cx,
            float cy, Color fill, Color edge, float outline) {
  const Mask glyphs = Trim(lettering.Render(text, size, 2));
  const int pad = static_cast<int>(std::ceil(outline)) + 1;
  Mask padded(glyphs.width + 2 * pad, glyphs.height + 2 * pad);
  for (int y = 0; y < glyphs.height; ++y)
    for (int x = 0; x < glyphs.width; ++x)
      padded(x + pad, y + pad) = glyphs.At(x, y);
  const int x = static_cast<int>(std::lround(cx - padded.width / 2.0f));
  const int y = static_cast<int>(std::lround(cy - padded.height / 2.0f));
  if (outline > 0)
    Apply(image, Dilate(padded, outline), x, y, Solid(edge));
  Apply(image, padded, x, y, Solid(fill));
}

// Bayer-ordered dither: `density` of the pixels set, the top-left one never.
bool Dithered(int x, int y, float density) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return bayer[y & 3][x & 3] >= (1 - density) * 16;
}

} // namespace

Image PaintMessageWindow(const Lettering &lettering) {
  Image image(700, 150, {}, 0);
  const Shape panel = RoundedRect({2, 2, 664, 148}, 12);
  Fill(image, Grow(panel, 1.5f), Solid(Rgb(214, 224, 250)));
  Fill(image, panel,
       Linear({0, 2}, {0, 148},
              {{0, Rgb(40, 52, 100)}, {0.5f, Rgb(26, 34, 72)}, {1, Rgb(18, 22, 50)}}));
  Fill(image, Outline(RoundedRect({7, 7, 659, 143}, 8), 1), Solid(Rgb(120, 140, 200)), 0.8f);
  // A faint sheen across the top of the panel.
  Fill(image, Intersect(RoundedRect({8, 8, 658, 40}, 8), panel), Solid(Rgb(255, 255, 255)), 0.05f,
       12);
  const struct {
    int top, bottom;
    const char *label;
  } buttons[] = {{0, 20, "隠"},    {20, 40, "保存"},  {45, 65, "読込"},
                 {70, 90, "早送"}, {95, 115, "題名"}, {120, 140, "終了"}};
  for (const auto &b : buttons) {
    const Box box{670.5f, b.top + 1.0f, 699.5f, b.bottom - 0.5f};
    Fill(image, RoundedRect(box, 4), Solid(Rgb(200, 212, 245)));
    Fill(image, RoundedRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 3),
         Linear({0, box.top}, {0, box.bottom}, {{0, Rgb(78, 98, 164)}, {1, Rgb(36, 48, 100)}}));
    Letter(image, lettering, b.label, 12, 685, (b.top + b.bottom) / 2.0f + 0.5f, Rgb(255, 255, 255),
           Rgb(20, 24, 60), 0);
  }
  return image;
}

Image PaintChoiceBar() {
  Image image(570, 25, {}, 0);
  const Shape bar = RoundedRect({1, 1, 569, 24}, 6);
  Fill(image, Outline(bar, 2), Solid(Rgb(255, 214, 110)));
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 570; ++x)
      if (bar.distance({x + 0.5f, y + 0.5f}) < -2 && Dithered(x, y, 0.25f))
        image.Blend(x, y, Rgb(255, 236, 170), 1);
  Fill(image, Polygon({{7, 6}, {16, 12.5f}, {7, 19}}), Solid(Rgb(255, 214, 110)));
  return image;
}

Image PaintTitleMenu(const Lettering &lettering) {
  Image image(444, 17, {}, 0);
  // The third cell stays clear: its item never acts, so the title picture shows there.
  const char *items[] = {"はじめから", "つづきから", nullptr, "おわる"};
  for (int i = 0; i < 4; ++i)
    if (items[i])
      Letter(image, lettering, items[i], 14, 111 * i + 55.5f, 8.5f, Rgb(255, 246, 226),
             Rgb(40, 30, 80), 1.5f);
  return image;
}

Image PaintFlashVeil(float density) {
  Image image(800, 600, {}, 0);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      // A little brighter toward the middle, like light bursting in.
      const float r = std::hypot((x - 400) / 400.0f, (y - 300) / 300.0f);
      if (Dithered(x, y, std::clamp(density + 0.15f * (1 - r), 0.0f, 0.95f)))
        image.Blend(x, y, Rgb(255, 255, 255), 1);
    }
  return image;
}

Image PaintPlain(int width, int height, Color colour) {
  return Image(width, height, colour);
}
