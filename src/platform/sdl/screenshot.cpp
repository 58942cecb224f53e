#include "platform/sdl/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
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

std::optional<std::string> PngBytes(const PixelView &picture) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *memory = open_memstream(&buffer, &size);
  if (!memory)
    return std::nullopt;
  const bool written = WritePng(memory, picture);
  std::optional<std::string> bytes;
  if (std::fclose(memory) == 0 && written)
    bytes.emplace(buffer, size);
  std::free(buffer);
  return bytes;
}

// A new file of its own: never an existing one, nor through a planted link.
bool WriteNewPng(const std::string &path, const PixelView &picture) {
  const std::optional<std::string> bytes = PngBytes(picture);
  WholeFileWrite file;
  return bytes && file.Create(path) && file.Write(*bytes) && file.Commit();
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
  if (!InsideStory(gameDirectory, folder))
    return std::nullopt;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::filesystem::path path = folder / ScreenshotName(local, attempt);
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
      continue;
    return WriteNewPng(path.string(), picture) ? std::optional(path.string()) : std::nullopt;
  }
  return std::nullopt;
}
