#include "bmp_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

struct Pixel {
  uint8_t r, g, b;
};

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Pixel Opaque(const Image &image, int x, int y) {
  const Color c = image.ColorAt(x, y);
  const float a = image.AlphaAt(x, y);
  return {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a)};
}

// Reduced to 5-6-5 bits, a colour is 0 exactly when red < 8, green < 4 and blue < 8.
Pixel Keyed(const Image &image, int x, int y) {
  if (image.AlphaAt(x, y) < 0.5f)
    return {0, 0, 0};
  const Color c = image.ColorAt(x, y);
  Pixel p{ToByte(c.r), ToByte(c.g), ToByte(c.b)};
  if (p.r < 8 && p.g < 4 && p.b < 8)
    p = {8, 8, 8};
  return p;
}

void PutLe(std::string &out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

template <typename PixelAt> void Write(const std::string &path, const Image &image, PixelAt at) {
  const int w = image.width(), h = image.height();
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const uint32_t dataBytes = rowBytes * h;
  std::string out;
  out.reserve(54 + dataBytes);
  out += "BM";
  PutLe(out, 54 + dataBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4); // BITMAPINFOHEADER
  PutLe(out, w, 4);
  PutLe(out, h, 4); // positive: bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4); // BI_RGB
  PutLe(out, dataBytes, 4);
  PutLe(out, 2835, 4); // 72 dpi
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Pixel p = at(image, x, y);
      out.push_back(static_cast<char>(p.b));
      out.push_back(static_cast<char>(p.g));
      out.push_back(static_cast<char>(p.r));
    }
    out.append(rowBytes - w * 3, '\0');
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file)
    throw std::runtime_error("cannot write " + path);
}

} // namespace

void WriteOpaqueBmp(const std::string &path, const Image &image) {
  Write(path, image, Opaque);
}

void WriteKeyedBmp(const std::string &path, const Image &image) {
  Write(path, image, Keyed);
}
