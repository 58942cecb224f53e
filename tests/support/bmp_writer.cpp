/*
 * Builds a Windows bitmap as a byte string and can write it to disk. EncodeBmp encodes the pixels
 * first, because the file header and the longer info headers store sizes that depend on them, then
 * joins file header, info header, colour table and pixels. Pixel values come from the layout's
 * `value` callback in picture coordinates, with y counted from the top, and the two pixel encoders
 * choose which row is stored next. Multi-byte header numbers go through Put16 and Put32, which
 * write the low byte first.
 */
#include "support/bmp_writer.h"

#include <fstream>

namespace {

void Put16(std::string &out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string &out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void PutByte(std::string &out, uint32_t value) {
  out.push_back(static_cast<char>(value));
}

// Maps a stored row to the picture row it holds: at height 3 in bottom-up order, stored row 0 is
// picture row 2.
int FileRow(const BmpLayout &layout, int row) {
  return layout.topDown ? row : layout.height - 1 - row;
}

// Uncompressed rows, each padded to four bytes.
std::string PackedPixels(const BmpLayout &layout) {
  std::string out;
  // Rounds the bits of a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so (120 +
  // 31) / 32 = 4 words, or 16 bytes with one of padding.
  const int stride = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
  for (int row = 0; row < layout.height; ++row) {
    const int y = FileRow(layout, row);
    std::string line(stride, '\0');
    for (int x = 0; x < layout.width; ++x) {
      const uint32_t v = layout.value(x, y);
      const int bit = x * layout.bitsPerPixel;
      char *at = &line[bit / 8];
      // Small pixels fill a byte from its high end and are ORed into the zeroed line. At 4 bits, x
      // = 1 starts at bit 4, so the shift is 8 - 4 - 4 = 0: the low half.
      if (layout.bitsPerPixel < 8)
        *at = static_cast<char>(*at | v << (8 - layout.bitsPerPixel - bit % 8));
      // Does nothing below 8 bits. Larger values go low byte first, so 0xRRGGBB is stored as blue,
      // green, red.
      for (int byte = 0; byte < layout.bitsPerPixel / 8; ++byte)
        at[byte] = static_cast<char>(v >> (8 * byte));
    }
    out += line;
  }
  return out;
}

// Encoded runs of one index per row; RLE4 runs repeat a byte holding the index twice.
std::string RunLengthPixels(const BmpLayout &layout) {
  std::string out;
  const bool four = layout.compression == BmpCompression::Rle4;
  for (int row = 0; row < layout.height; ++row) {
    // Run-length bitmaps are stored bottom-up only, so `topDown` plays no part here.
    const int y = layout.height - 1 - row;
    for (int x = 0; x < layout.width;) {
      const uint32_t index = layout.value(x, y);
      int run = 1;
      // The count must fit one byte, so a run of 300 equal pixels becomes 255 and then 45.
      while (x + run < layout.width && run < 255 && layout.value(x + run, y) == index)
        ++run;
      PutByte(out, run);
      PutByte(out, four ? (index << 4 | index) : index);
      x += run;
    }
    Put16(out, 0); // end of line
  }
  PutByte(out, 0);
  PutByte(out, 1); // end of bitmap
  return out;
}

uint32_t CompressionCode(BmpCompression compression) {
  switch (compression) {
  case BmpCompression::None:
    return 0;
  case BmpCompression::Rle8:
    return 1;
  case BmpCompression::Rle4:
    return 2;
  case BmpCompression::Bitfields:
    return 3;
  }
  return 0;
}

std::string InfoHeader(const BmpLayout &layout, uint32_t imageBytes) {
  std::string out;
  Put32(out, layout.headerSize);
  if (layout.headerSize == 12) {
    Put16(out, layout.width);
    Put16(out, layout.height);
    Put16(out, 1);
    Put16(out, layout.bitsPerPixel);
    return out;
  }
  Put32(out, layout.width);
  // A negative height tells the reader that rows start at the top, in step with FileRow.
  Put32(out, layout.topDown ? -layout.height : layout.height);
  Put16(out, 1);
  Put16(out, layout.bitsPerPixel);
  Put32(out, CompressionCode(layout.compression));
  Put32(out, imageBytes);
  Put32(out, 2835); // 72 dpi
  Put32(out, 2835);
  Put32(out, static_cast<uint32_t>(layout.palette.size()));
  Put32(out, 0);
  if (layout.headerSize == 124) {
    for (uint32_t mask : layout.masks)
      Put32(out, mask);
    Put32(out, 0);                  // alpha mask
    Put32(out, 0x73524742);         // sRGB
    // Fills the header to its declared size: 40 + 12 (masks) + 4 + 4 + 64 zero bytes = 124.
    out.append(36 + 12 + 16, '\0'); // end points, gamma, intent, profile, reserved
  }
  return out;
}

std::string ColourTable(const BmpLayout &layout) {
  std::string out;
  std::vector<uint32_t> palette = layout.palette;
  // The old header has no colour count: its table always has every entry.
  if (layout.headerSize == 12 && layout.bitsPerPixel <= 8)
    palette.resize(size_t{1} << layout.bitsPerPixel);
  for (uint32_t rgb : palette) {
    PutByte(out, rgb & 0xFF);
    PutByte(out, (rgb >> 8) & 0xFF);
    PutByte(out, (rgb >> 16) & 0xFF);
    if (layout.headerSize != 12)
      PutByte(out, 0);
  }
  // A 40-byte header has no room for the masks, so they follow it; the 124-byte header already
  // holds them.
  if (layout.compression == BmpCompression::Bitfields && layout.headerSize == 40)
    for (uint32_t mask : layout.masks)
      Put32(out, mask);
  return out;
}

} // namespace

std::string EncodeBmp(const BmpLayout &layout) {
  const bool runs =
      layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4;
  const std::string pixels = runs ? RunLengthPixels(layout) : PackedPixels(layout);
  const std::string header =
      InfoHeader(layout, static_cast<uint32_t>(pixels.size())) + ColourTable(layout);
  // The pixels start after the 14-byte file header and the rest: a 5 by 3 picture at 24 bits has
  // offset 54 and file size 54 + 48 = 102.
  const uint32_t offset = 14 + static_cast<uint32_t>(header.size());
  std::string out = "BM";
  Put32(out, offset + static_cast<uint32_t>(pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  return out + header + pixels;
}

bool WriteBytes(const std::string &path, const std::string &bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool WriteBmp(const std::string &path, const BmpLayout &layout) {
  return WriteBytes(path, EncodeBmp(layout));
}

std::string EncodeBmp24(int width, int height, const RgbAt &rgb) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.value = rgb;
  return EncodeBmp(layout);
}

bool WriteBmp24(const std::string &path, int width, int height, const RgbAt &rgb) {
  return WriteBytes(path, EncodeBmp24(width, height, rgb));
}
