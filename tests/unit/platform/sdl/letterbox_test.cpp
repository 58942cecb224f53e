/*
 * Checks how the 800x600 picture is placed in an output of another size, and how points map
 * between the two. PlacePicture gives the area and whether the scale is a whole number;
 * MapToPicture and MapFromPicture then work from that placement. FitWindow picks the window's size
 * from the space the desktop has.
 */
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

namespace {

struct PlaceCase {
  PixelSize output;
  PixelRect area;
  bool whole;
};

// The scale is the smaller of the two ratios. For 1920x1080 they are 2.4 and 1.8, so the picture
// becomes 1440x1080 with (1920 - 1440) / 2 = 240 pixels on each side. An odd remainder is rounded
// down on the left: 803 leaves 3, of which 1 goes there. An empty output gives an empty area.
TEST(SdlLetterbox, PlacesThePictureLargestAndCentred) {
  const PlaceCase cases[] = {
      {{800, 600}, {0, 0, 800, 600}, true},
      {{1600, 1200}, {0, 0, 1600, 1200}, true},
      {{2400, 1200}, {400, 0, 1600, 1200}, true},  // 2x with bars at the sides
      {{803, 600}, {1, 0, 800, 600}, true},        // odd pixels left over
      {{1920, 1080}, {240, 0, 1440, 1080}, false}, // wide screen: bars left and right
      {{1280, 1024}, {0, 32, 1280, 960}, false},   // 5:4: bars above and below
      {{640, 480}, {0, 0, 640, 480}, false},       // smaller than the picture
      {{3840, 2160}, {480, 0, 2880, 2160}, false}, // 3.6x
      {{0, 0}, {0, 0, 0, 0}, false},
  };
  for (const PlaceCase &c : cases) {
    const Placement p = PlacePicture(c.output, kGamePicture);
    SCOPED_TRACE(testing::Message() << c.output.width << "x" << c.output.height);
    EXPECT_EQ(p.area.x, c.area.x);
    EXPECT_EQ(p.area.y, c.area.y);
    EXPECT_EQ(p.area.width, c.area.width);
    EXPECT_EQ(p.area.height, c.area.height);
    EXPECT_EQ(p.wholeMultiple, c.whole);
  }
}

struct MapCase {
  PixelSize output;
  double x, y;
  PicturePoint expected;
};

// Positions are scaled back and rounded down, then held within the picture: in 1920x1080, y = 100
// gives 100 / 1.8 = 55.5, so row 55. A point on a bar goes to the nearest edge, and an empty
// output gives 0,0 with no division by zero.
TEST(SdlLetterbox, MapsPointerPositionsBackToThePicture) {
  const MapCase cases[] = {
      {{800, 600}, 0.5, 0.5, {0, 0}},
      {{800, 600}, 799.5, 599.5, {799, 599}},
      {{1600, 1200}, 3.5, 2.5, {1, 1}},
      {{1920, 1080}, 240, 0, {0, 0}},       // the picture's first pixel
      {{1920, 1080}, 960, 540, {400, 300}}, // the centre
      {{1920, 1080}, 1679.9, 1079.9, {799, 599}},
      {{1920, 1080}, 10, 540, {0, 300}},     // the left bar: the left edge
      {{1920, 1080}, 1900, 100, {799, 55}},  // the right bar: the right edge
      {{1280, 1024}, 640, 5, {400, 0}},      // the top bar
      {{1280, 1024}, 640, 1020, {400, 599}}, // the bottom bar
      {{0, 0}, 10, 10, {0, 0}},
  };
  for (const MapCase &c : cases) {
    const PicturePoint p = MapToPicture(PlacePicture(c.output, kGamePicture), c.x, c.y);
    SCOPED_TRACE(testing::Message()
                 << c.output.width << "x" << c.output.height << " at " << c.x << "," << c.y);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

// The arrows put the system's pointer over a target: it must come back as that pixel.
TEST(SdlLetterbox, APicturePixelMappedOutComesBackAsItself) {
  // Includes fractional scales and one below 1, where several picture pixels share one output
  // pixel.
  for (PixelSize output : {PixelSize{800, 600}, PixelSize{1920, 1080}, PixelSize{1366, 768},
                           PixelSize{640, 480}, PixelSize{2560, 1600}}) {
    const Placement placement = PlacePicture(output, kGamePicture);
    for (PicturePoint point : {PicturePoint{0, 0}, PicturePoint{735, 434}, PicturePoint{400, 378},
                               PicturePoint{799, 599}}) {
      double x = 0, y = 0;
      // The position stays a double. Rounded to whole output pixels, it could come back as a
      // neighbouring pixel at 640x480.
      MapFromPicture(placement, point, x, y);
      const PicturePoint back = MapToPicture(placement, x, y);
      EXPECT_EQ(back.x, point.x) << output.width << "x" << output.height;
      EXPECT_EQ(back.y, point.y) << output.width << "x" << output.height;
    }
  }
}

// The window keeps the 4:3 shape and is never larger than 800x600. A height of 500 allows 500 *
// 800 / 600 = 666 pixels of width, rounded down, and a width of 700 allows 525 of height.
TEST(SdlLetterbox, WindowIsTheGameSizeUnlessTheDesktopIsSmaller) {
  const struct {
    PixelSize usable;
    PixelSize expected;
  } cases[] = {
      {{1920, 1050}, {800, 600}}, {{800, 600}, {800, 600}}, {{640, 480}, {640, 480}},
      {{1024, 500}, {666, 500}},  {{700, 900}, {700, 525}}, {{0, 0}, {0, 0}},
  };
  for (const auto &c : cases) {
    const PixelSize size = FitWindow(c.usable);
    EXPECT_EQ(size.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(size.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
  }
}

} // namespace
