/*
 * Writes RGB565 pixels to a PNG file, reads them back as 8-bit RGB, and checks that failures to
 * write or read are reported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/png/png_image.h"
#include "support/temp_dir.h"

namespace {

TEST(PngImage, RoundTripWidensEachChannelByRepeatingItsTopBits) {
  // Two rows of three pixels inside rows of four, so that the pitch matters.
  const std::vector<uint16_t> pixels = {0xFFFF, 0x0000, 0xF800, 0x1234,
                                        0x07E0, 0x001F, 0x8410, 0x1234};
  const TempDir dir;
  const std::string path = dir.path() + "/shot.png";
  // The view is 3 wide, 2 high and 4 pixels from row to row, so the 0x1234 ending each row must
  // not reach the file.
  ASSERT_TRUE(WritePng(path, PixelView{pixels.data(), 3, 2, 4}));
  const std::optional<RgbPicture> picture = ReadPng(path);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  // In 0x8410 red and blue are 16 of 31 and green is 32 of 63. Repeating the top bits gives 128 +
  // 4 = 132 and 128 + 2 = 130, and full channels become exactly 255.
  const std::vector<uint8_t> expected = {255, 255, 255, 0, 0, 0,   255, 0,   0,
                                         0,   255, 0,   0, 0, 255, 132, 130, 132};
  EXPECT_EQ(picture->rgb, expected);
}

TEST(PngImage, FailuresAreReported) {
  const std::vector<uint16_t> pixel = {0};
  EXPECT_FALSE(WritePng("/nonexistent-directory/x.png", PixelView{pixel.data(), 1, 1, 1}));
  EXPECT_FALSE(ReadPng("/nonexistent-directory/x.png"));
}

} // namespace
