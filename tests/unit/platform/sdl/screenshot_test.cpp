/*
 * Checks how a picture's file name is built from a broken-down time and a counter, and how pixels
 * end up as a PNG on disk. The saving tests work in temporary folders and judge the outcome by the
 * returned path, by reading the PNG back, or by what lies in a folder outside the story. A save
 * that cannot be made returns nothing rather than a path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/png/png_image.h"
#include "platform/sdl/screenshot.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(SdlScreenshot, NamedByDateAndTimeThenACounter) {
  // tm counts years from 1900 and months from 0, so tm_mon 4 is written as "05".
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 21;
  t.tm_min = 7;
  t.tm_sec = 3;
  EXPECT_EQ(ScreenshotName(t, 1), "2024-05-01_21-07-03.png");
  EXPECT_EQ(ScreenshotName(t, 2), "2024-05-01_21-07-03-2.png");
}

TEST(SdlScreenshot, SavesIntoTheScreenshotsFolderWithoutOverwriting) {
  TempDir dir;
  const uint16_t pixels[4] = {0xFFFF, 0, 0, 0xFFFF};
  const auto first = SaveScreenshot(dir.path(), {pixels, 2, 2, 2});
  // Two saves in a row usually share a second, so the counter has to keep their names apart.
  const auto second = SaveScreenshot(dir.path(), {pixels, 2, 2, 2});
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(fs::path(*first).parent_path(), fs::path(dir.path()) / "screenshots");
  const std::optional<RgbPicture> written = ReadPng(*second);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->width, 2);
  EXPECT_EQ(written->rgb[0], 255);
}

TEST(SdlScreenshot, NothingWhenTheFolderCannotBeMade) {
  TempDir dir;
  dir.Write("file", "not a directory");
  const uint16_t pixel = 0;
  EXPECT_FALSE(SaveScreenshot(dir.path() + "/file", {&pixel, 1, 1, 1}));
}

// A story may link its folder, or the picture's next name, to anywhere on the machine.
TEST(SdlScreenshot, NothingIsWrittenThroughALinkOutOfTheStory) {
  TempDir story, outside;
  const uint16_t pixel = 0;
  fs::create_directory_symlink(outside.path(), story.path() + "/screenshots");
  EXPECT_FALSE(SaveScreenshot(story.path(), {&pixel, 1, 1, 1}));
  fs::remove(story.path() + "/screenshots");
  fs::create_directory(story.path() + "/screenshots");
  // Links are planted for this second's names, attempts 1 to 99. A save that falls in the next
  // second lands in the story's own folder, which the final check accepts too.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int attempt = 1; attempt < 100; ++attempt)
    fs::create_symlink(outside.path() + "/planted-" + std::to_string(attempt),
                       story.path() + "/screenshots/" + ScreenshotName(local, attempt));
  SaveScreenshot(story.path(), {&pixel, 1, 1, 1});
  EXPECT_TRUE(fs::is_empty(outside.path()));
}

} // namespace
