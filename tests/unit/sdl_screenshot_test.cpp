/*
 * Checks screenshots from raw 16-bit pixels to the file on disk: the name, the PNG encoding and
 * the folder they go to. Written files are read back through libpng, so that size and colours are
 * judged from the file itself.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/screenshot.h"

namespace {

namespace fs = std::filesystem;

class SdlScreenshot : public testing::Test {
protected:
  void SetUp() override {
    // The test's name in the path keeps tests that run at the same time apart, and the first
    // remove_all clears what an interrupted run left.
    dir_ = fs::temp_directory_path() /
           ("vn_screenshot_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A width and height of 0 mean that the file could not be read.
struct Decoded {
  int width = 0, height = 0;
  std::vector<png_byte> rgb;
};

Decoded ReadPng(const fs::path &path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  // The size is set only after the pixels are decoded, so it also vouches for `rgb`.
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
  }
  return out;
}

TEST(SdlScreenshotName, DateAndTimeThenACounter) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  // tm counts months from 0 and years from 1900, so 4 is May.
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 21;
  t.tm_min = 7;
  t.tm_sec = 3;
  EXPECT_EQ(ScreenshotName(t, 1), "2024-05-01_21-07-03.png");
  EXPECT_EQ(ScreenshotName(t, 2), "2024-05-01_21-07-03-2.png");
}

TEST_F(SdlScreenshot, WritesThePictureAsRgbKeepingWhiteWhite) {
  // Two rows of three pixels, in rows of four (the pitch).
  const uint16_t pixels[] = {0xFFFF, 0xF800, 0x07E0, 0x1234, 0x001F, 0x0000, 0x0841, 0x4321};
  const fs::path path = dir_ / "shot.png";
  ASSERT_TRUE(WritePng(path.string(), {pixels, 3, 2, 4}));
  const Decoded d = ReadPng(path);
  ASSERT_EQ(d.width, 3);
  ASSERT_EQ(d.height, 2);
  // Full channels must widen to 255, where a plain shift would give 248 or 252. 0x0841 holds 1, 2
  // and 1, which become 8 each.
  const std::vector<png_byte> expected = {255, 255, 255, 255, 0, 0, 0, 255, 0,
                                          0,   0,   255, 0,   0, 0, 8, 8,   8};
  EXPECT_EQ(d.rgb, expected);
}

TEST_F(SdlScreenshot, SavesIntoTheScreenshotsFolderWithoutOverwriting) {
  const uint16_t pixels[4] = {0xFFFF, 0, 0, 0xFFFF};
  const auto first = SaveScreenshot(dir_.string(), {pixels, 2, 2, 2});
  // Both calls usually fall in the same second, so the second file needs the counter to get a name
  // of its own.
  const auto second = SaveScreenshot(dir_.string(), {pixels, 2, 2, 2});
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(fs::path(*first).parent_path(), dir_ / "screenshots");
  EXPECT_EQ(ReadPng(*second).width, 2);
}

TEST_F(SdlScreenshot, NothingWhenTheFolderCannotBeMade) {
  std::ofstream(dir_ / "file") << "not a directory";
  const uint16_t pixel = 0;
  EXPECT_FALSE(SaveScreenshot((dir_ / "file").string(), {&pixel, 1, 1, 1}));
}

} // namespace
