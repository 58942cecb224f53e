#include "platform/sdl/screenshot.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};

// 565 to 888, the low bits copied from the high ones so that white stays white.
void ExpandRow(const uint16_t *source, int width, png_byte *rgb) {
  for (int x = 0; x < width; ++x) {
    const uint16_t p = source[x];
    const int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    rgb[3 * x] = static_cast<png_byte>((r << 3) | (r >> 2));
    rgb[3 * x + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
    rgb[3 * x + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
  }
}

bool WriteRows(std::FILE *file, const PixelView &picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<size_t>(picture.width) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    ExpandRow(picture.pixels + static_cast<size_t>(y) * picture.pitch, picture.width, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

std::string ScreenshotName(const std::tm &localTime, int attempt) {
  char name[64];
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &localTime);
  std::string result = name;
  if (attempt > 1)
    result += "-" + std::to_string(attempt);
  return result + ".png";
}

bool WritePng(const std::string &path, const PixelView &picture) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file || !WriteRows(file.get(), picture))
    return false;
  return std::fclose(file.release()) == 0;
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
