/*
 * Saves a picture as a new PNG in the game directory's screenshots folder. SaveScreenshot makes
 * the folder, has InsideStory confirm where it really lies, then tries names from ScreenshotName
 * until one is free and passes that to WriteNewPng. Failures come back as an empty optional.
 */
#include "platform/sdl/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/png/png_image.h"

std::string ScreenshotName(const std::tm &localTime, int attempt) {
  char name[64];
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &localTime);
  std::string result = name;
  if (attempt > 1)
    result.append("-").append(std::to_string(attempt));
  return result + ".png";
}

namespace {

// A new file of its own: never an existing one, nor through a planted link.
bool WriteNewPng(const std::string &path, const PixelView &picture) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0)
    return false;
  // From here the stream owns the descriptor, and fclose closes both; only when fdopen fails must
  // it be closed by hand.
  FILE *file = fdopen(descriptor, "wb");
  if (!file) {
    ::close(descriptor);
    ::unlink(path.c_str());
    return false;
  }
  const bool written = WritePng(file, picture);
  // The file is closed whether or not the PNG was written, hence fclose stands first. It can fail
  // itself when buffered data does not reach the disk, and an incomplete file is removed.
  if (std::fclose(file) != 0 || !written) {
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

// Whether the folder, its links followed, lies inside the story: a link may take it out.
bool InsideStory(const std::filesystem::path &gameDirectory, const std::filesystem::path &folder) {
  std::error_code error;
  const std::filesystem::path story = std::filesystem::canonical(gameDirectory, error);
  if (error)
    return false;
  const std::filesystem::path resolved = std::filesystem::canonical(folder, error);
  if (error)
    return false;
  // Compares whole path components, so /games/story2 does not pass as lying inside /games/story. A
  // folder that resolves to the story itself is refused too.
  const auto [end, unused] =
      std::mismatch(story.begin(), story.end(), resolved.begin(), resolved.end());
  return end == story.end() && resolved != story;
}

} // namespace

std::optional<std::string> SaveScreenshot(const std::string &gameDirectory,
                                          const PixelView &picture) {
  const std::filesystem::path folder = std::filesystem::path(gameDirectory) / "screenshots";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The error of create_directories needs no check: canonical fails for a folder that does not
  // exist.
  if (!InsideStory(gameDirectory, folder))
    return std::nullopt;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::filesystem::path path = folder / ScreenshotName(local, attempt);
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
      continue;
    return WriteNewPng(path.string(), picture) ? std::optional(path.string()) : std::nullopt;
  }
  return std::nullopt;
}
