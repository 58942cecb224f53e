/*
 * Packs the image into 8-bit RGBA, top row first, and hands it to libpng's simplified writer,
 * throwing a runtime_error on failure.
 */
#include "png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

void WritePng(const std::string &path, const Image &image) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(image.width()) * image.height() * 4);
  // Clamping comes first because converting an out-of-range float is undefined; adding 0.5 rounds,
  // so 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const Color c = image.ColorAt(x, y);
      rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(image.AlphaAt(x, y))});
    }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are tightly packed.
  const bool written = png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr);
  png_image_free(&png);
  if (!written)
    throw std::runtime_error("cannot write " + path);
}
