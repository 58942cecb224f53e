/*
 * Draws on small offscreen canvases and reads the 16-bit pixels back through a view, to pin down
 * where dimming, filling, cropping and text may touch the surface.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/offscreen_canvas.h"
#include "support/sjis.h"

namespace {

uint16_t At(const PixelView &view, int x, int y) {
  return view.pixels[y * view.pitch + x];
}

TEST(OffscreenCanvas, DimmingShiftsEachChannelInsideTheAreaOnly) {
  struct Case {
    Dimming dimming;
    // White after each channel of 5, 6 and 5 bits is shifted: 31, 63, 31 become 15, 31, 15 by half
    // and 7, 15, 7 by quarter.
    uint16_t white;
  } cases[] = {{Dimming::Half, 0x7BEF}, {Dimming::Quarter, 0x39E7}};
  for (const Case &c : cases) {
    OffscreenCanvas canvas(8, 4);
    ASSERT_TRUE(canvas.Ready());
    canvas.Fill({0, 0, 8, 4}, 0xFFFF);
    // Reaches past the left and bottom edges, so what remains is columns 0 to 2 of rows 1 to 3.
    canvas.Dim({-5, 1, 3, 99}, c.dimming);
    const PixelView view = canvas.View();
    EXPECT_EQ(At(view, 0, 1), c.white);
    EXPECT_EQ(At(view, 2, 3), c.white);
    EXPECT_EQ(At(view, 3, 1), 0xFFFF);
    EXPECT_EQ(At(view, 0, 0), 0xFFFF);
  }
}

TEST(OffscreenCanvas, CroppedItDrawsAndShowsOnlyItsTopLeft) {
  OffscreenCanvas canvas(8, 4);
  canvas.Fill({0, 0, 8, 4}, 0x1111);
  canvas.Crop(5, 2);
  canvas.Fill({0, 0, 8, 4}, 0x2222);
  const PixelView view = canvas.View();
  EXPECT_EQ(view.width, 5);
  EXPECT_EQ(view.height, 2);
  EXPECT_EQ(At(view, 4, 1), 0x2222);
  // Reads beyond the cropped width on purpose, to see that the second fill left the pixels there
  // alone.
  EXPECT_EQ(At(view, 5, 1), 0x1111);
  EXPECT_EQ(At(view, 4, 2), 0x1111);
}

TEST(OffscreenCanvas, TextInTheGameFontIsMeasuredAndDrawnWhereMeasured) {
  OffscreenCanvas canvas(200, 60);
  canvas.Fill({0, 0, 200, 60}, 0);
  HFONT font = canvas.GameFont(22);
  const std::string text = Sjis("終了");
  const SIZE size = canvas.Measure(font, text);
  EXPECT_GT(size.cx, 30);
  canvas.Text(font, 0xFFFFFF, 10, 10, text);
  const PixelView view = canvas.View();
  int lit = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inside = x >= 10 && x < 10 + size.cx && y >= 10 && y < 10 + size.cy;
      (inside ? lit : outside) += At(view, x, y) != 0;
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(outside, 0);
}

} // namespace
