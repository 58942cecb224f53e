/*
 * Turns RGB565 surfaces into PNG files and reads PNGs back as packed 8-bit RGB, through libpng's
 * simplified API. Writing by path opens the file and hands it to the FILE version, which widens
 * all pixels into one buffer first. Both readers begin with the header and share FinishRead for
 * the pixels; a libpng failure comes back as false or nothing.
 */
#include "platform/png/png_image.h"

#include <cstdio>

#include <png.h>

namespace {

void Widen(uint16_t pixel, uint8_t *out) {
  const unsigned r = pixel >> 11;
  const unsigned g = pixel >> 5 & 0x3F;
  const unsigned b = pixel & 0x1F;
  // Red 16 becomes 128 | 4 = 132, and 31 becomes 248 | 7 = 255.
  out[0] = static_cast<uint8_t>(r << 3 | r >> 2);
  out[1] = static_cast<uint8_t>(g << 2 | g >> 4);
  out[2] = static_cast<uint8_t>(b << 3 | b >> 2);
}

} // namespace

bool WritePng(const std::string &path, const PixelView &view) {
  FILE *file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  const bool written = WritePng(file, view);
  // Closing comes first so that it happens even after a failed write; a failed last flush counts
  // as failure too.
  return std::fclose(file) == 0 && written;
}

bool WritePng(FILE *file, const PixelView &view) {
  if (!view.pixels || view.width <= 0 || view.height <= 0)
    return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(view.width) * view.height * 3);
  // Source rows are `pitch` pixels apart, but `rgb` is packed, which the row stride of 0 below
  // tells libpng.
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x)
      Widen(view.pixels[static_cast<size_t>(y) * view.pitch + x],
            &rgb[(static_cast<size_t>(y) * view.width + x) * 3]);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(view.width);
  image.height = static_cast<png_uint_32>(view.height);
  image.format = PNG_FORMAT_RGB;
  // A third of the time, for a file some 8% larger.
  image.flags = PNG_IMAGE_FLAG_FAST;
  const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return written;
}

namespace {

// After a successful begin: the picture, or nothing.
std::optional<RgbPicture> FinishRead(png_image &image) {
  // Set before PNG_IMAGE_SIZE, which computes the buffer's size from the format.
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

} // namespace

std::optional<RgbPicture> ReadPng(const std::string &path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return std::nullopt;
  return FinishRead(image);
}

std::optional<RgbPicture> ReadPngBytes(const std::string &bytes, int largestSide) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return std::nullopt;
  // Only the header has been read here, so an oversized picture is refused before its pixel buffer
  // is allocated.
  if (image.width > static_cast<png_uint_32>(largestSide) ||
      image.height > static_cast<png_uint_32>(largestSide)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return FinishRead(image);
}
