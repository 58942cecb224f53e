/*
 * Writes an image as an uncompressed bitmap, with transparency already resolved into plain bytes.
 * Both public writers pass Write a function that settles one pixel, which is all that differs
 * between them. Write gathers the pixels, tries the palette form and falls back to 24 bits, then
 * builds the headers and the whole file in memory before writing it out. Failure to write throws.
 */
#include "bmp_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

struct Pixel {
  uint8_t r, g, b;
};

// Clamping first keeps values outside 0 to 1 from wrapping round in the byte; 0.5 becomes 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Scaling by alpha is the same as laying the colour over black.
Pixel Opaque(const Image &image, int x, int y) {
  const Color c = image.ColorAt(x, y);
  const float a = image.AlphaAt(x, y);
  return {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a)};
}

// Reduced to 5-6-5 bits, a colour is 0 exactly when red < 8, green < 4 and blue < 8.
Pixel Keyed(const Image &image, int x, int y) {
  // A key has no partial coverage, so half alpha is the cut. Covered pixels keep their full
  // colour, without darkening towards the edges.
  if (image.AlphaAt(x, y) < 0.5f)
    return {0, 0, 0};
  const Color c = image.ColorAt(x, y);
  Pixel p{ToByte(c.r), ToByte(c.g), ToByte(c.b)};
  // {5, 3, 7} would reduce to 0 and vanish, so it becomes {8, 8, 8}, the darkest grey with all
  // three channels above 0.
  if (p.r < 8 && p.g < 4 && p.b < 8)
    p = {8, 8, 8};
  return p;
}

// Lowest byte first, whatever the host's byte order.
void PutLe(std::string &out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Pixels bottom-up, each row padded to whole words.
struct Rows {
  int bitsPerPixel;
  std::string palette; // blue, green, red, 0 per entry
  std::string data;
};

// A picture of at most 256 colours (a plain colour, a veil) as 8-bit indices: a third
// of the bytes to read and decode.
bool IndexedRows(const std::vector<Pixel> &pixels, int w, int h, Rows &rows) {
  std::map<uint32_t, uint8_t> index;
  for (const Pixel &p : pixels) {
    const uint32_t colour = p.r << 16 | p.g << 8 | p.b;
    if (index.contains(colour))
      continue;
    // The 257th colour ends the attempt before `rows` has been touched, so the caller can fill it
    // another way.
    if (index.size() == 256)
      return false;
    index.emplace(colour, 0);
  }
  // The indices are given out only now, in the map's order, so that they match the order of the
  // palette. Written low byte first, 0xRRGGBB comes out as blue, green, red, 0.
  for (auto &[colour, i] : index) {
    i = static_cast<uint8_t>(rows.palette.size() / 4);
    PutLe(rows.palette, colour, 4);
  }
  // Rounds up to a multiple of 4: a width of 5 takes 8 bytes, 3 of them padding.
  const int rowBytes = (w + 3) & ~3;
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Pixel &p = pixels[static_cast<size_t>(y) * w + x];
      rows.data.push_back(static_cast<char>(index.at(p.r << 16 | p.g << 8 | p.b)));
    }
    rows.data.append(rowBytes - w, '\0');
  }
  rows.bitsPerPixel = 8;
  return true;
}

// Needs no palette; 5 pixels take 15 bytes and are padded to 16.
Rows ColourRows(const std::vector<Pixel> &pixels, int w, int h) {
  Rows rows{24, {}, {}};
  const int rowBytes = (w * 3 + 3) & ~3;
  rows.data.reserve(static_cast<size_t>(rowBytes) * h);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Pixel &p = pixels[static_cast<size_t>(y) * w + x];
      rows.data.push_back(static_cast<char>(p.b));
      rows.data.push_back(static_cast<char>(p.g));
      rows.data.push_back(static_cast<char>(p.r));
    }
    rows.data.append(rowBytes - w * 3, '\0');
  }
  return rows;
}

template <typename PixelAt> void Write(const std::string &path, const Image &image, PixelAt at) {
  const int w = image.width(), h = image.height();
  std::vector<Pixel> pixels;
  pixels.reserve(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels.push_back(at(image, x, y));
  Rows rows;
  if (!IndexedRows(pixels, w, h, rows))
    rows = ColourRows(pixels, w, h);
  // The file header is 14 bytes and the info header 40; the palette, empty at 24 bits, lies
  // between them and the pixels.
  const uint32_t offset = 54 + static_cast<uint32_t>(rows.palette.size());
  const uint32_t dataBytes = static_cast<uint32_t>(rows.data.size());
  std::string out;
  out += "BM";
  PutLe(out, offset + dataBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, offset, 4);
  PutLe(out, 40, 4); // BITMAPINFOHEADER
  PutLe(out, w, 4);
  PutLe(out, h, 4); // positive: bottom-up
  PutLe(out, 1, 2);
  PutLe(out, rows.bitsPerPixel, 2);
  PutLe(out, 0, 4); // BI_RGB
  PutLe(out, dataBytes, 4);
  PutLe(out, 2835, 4); // 72 dpi
  PutLe(out, 2835, 4);
  PutLe(out, static_cast<uint32_t>(rows.palette.size() / 4), 4);
  PutLe(out, 0, 4);
  out += rows.palette;
  out += rows.data;
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A file that failed to open also ends here, since the stream stays in its failed state.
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
