#include "platform/sdl/screenshot.h"

#include <filesystem>
#include <system_error>

#include "platform/png/png_image.h"

std::string ScreenshotName(const std::tm &localTime, int attempt) {
  char name[64];
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &localTime);
  std::string result = name;
  if (attempt > 1)
    result += "-" + std::to_string(attempt);
  return result + ".png";
}

std::optional<std::string> SaveScreenshot(const std::string &gameDirectory,
                                          const PixelView &picture) {
  const std::filesystem::path folder = std::filesystem::path(gameDirectory) / "screenshots";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int attempt = 1; attempt < 100; ++attempt) {
    const std::filesystem::path path = folder / ScreenshotName(local, attempt);
    if (std::filesystem::exists(path, error))
      continue;
    if (WritePng(path.string(), picture))
      return path.string();
    return std::nullopt;
  }
  return std::nullopt;
}
