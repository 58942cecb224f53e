/*
 * Scales a 565 picture down to the slot's 160 x 120 by averaging whole blocks, and takes the
 * result to PNG bytes and back. SlotPicturePng draws its pixels from SlotPicturePixels and passes
 * an empty result on as nullopt; ReadSlotPicture goes the other way, from stored bytes to pixels.
 */
#include "reader/slot_picture.h"

#include <cstdio>
#include <cstdlib>

#include "platform/png/png_image.h"

namespace {

struct Sum {
  uint32_t red = 0, green = 0, blue = 0;
  void Add(uint16_t pixel) {
    // The channels are summed apart, since adding whole 565 words would carry blue into green.
    red += pixel >> 11;
    green += (pixel >> 5) & 0x3F;
    blue += pixel & 0x1F;
  }
  uint16_t Average(uint32_t count) const {
    return static_cast<uint16_t>((red / count) << 11 | (green / count) << 5 | blue / count);
  }
};

} // namespace

std::vector<uint16_t> SlotPicturePixels(const PixelView &picture) {
  // Whole-number division: 800 x 600 gives blocks of 5 by 5, and columns or rows left over are not
  // read.
  const int across = picture.width / kSlotPictureWidth;
  const int down = picture.height / kSlotPictureHeight;
  if (!picture.pixels || across < 1 || down < 1)
    return {};
  std::vector<uint16_t> pixels;
  pixels.reserve(static_cast<size_t>(kSlotPictureWidth) * kSlotPictureHeight);
  for (int y = 0; y < kSlotPictureHeight; ++y)
    for (int x = 0; x < kSlotPictureWidth; ++x) {
      Sum sum;
      for (int dy = 0; dy < down; ++dy) {
        const uint16_t *row = picture.pixels + static_cast<size_t>(y * down + dy) * picture.pitch;
        for (int dx = 0; dx < across; ++dx)
          sum.Add(row[x * across + dx]);
      }
      pixels.push_back(sum.Average(static_cast<uint32_t>(across * down)));
    }
  return pixels;
}

std::optional<std::string> SlotPicturePng(const PixelView &picture) {
  const std::vector<uint16_t> pixels = SlotPicturePixels(picture);
  if (pixels.empty())
    return std::nullopt;
  char *buffer = nullptr;
  size_t size = 0;
  FILE *memory = open_memstream(&buffer, &size);
  if (!memory)
    return std::nullopt;
  const bool written =
      WritePng(memory, {pixels.data(), kSlotPictureWidth, kSlotPictureHeight, kSlotPictureWidth});
  std::optional<std::string> bytes;
  // fclose stands first so that it runs even after a failed write; buffer and size are final only
  // once it has flushed the stream.
  if (std::fclose(memory) == 0 && written)
    bytes.emplace(buffer, size);
  std::free(buffer);
  return bytes;
}

std::vector<uint16_t> ReadSlotPicture(const std::string &png) {
  const std::optional<RgbPicture> read = ReadPngBytes(png, kSlotPictureWidth);
  if (!read || read->width != kSlotPictureWidth || read->height != kSlotPictureHeight)
    return {};
  std::vector<uint16_t> pixels;
  pixels.reserve(read->rgb.size() / 3);
  // Keeps the top 5, 6 and 5 bits: 255, 128, 0 becomes 31, 32, 0.
  for (size_t i = 0; i + 2 < read->rgb.size(); i += 3)
    pixels.push_back(static_cast<uint16_t>((read->rgb[i] >> 3) << 11 |
                                           (read->rgb[i + 1] >> 2) << 5 | read->rgb[i + 2] >> 3));
  return pixels;
}
