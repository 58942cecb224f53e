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

int FileRow(const BmpSpec &spec, int row) {
  return spec.topDown ? row : spec.height - 1 - row;
}

// Uncompressed rows, each padded to four bytes.
std::string PackedPixels(const BmpSpec &spec) {
  std::string out;
  const int stride = (spec.width * spec.bitsPerPixel + 31) / 32 * 4;
  for (int row = 0; row < spec.height; ++row) {
    const int y = FileRow(spec, row);
    std::string line(stride, '\0');
    for (int x = 0; x < spec.width; ++x) {
      const uint32_t v = spec.value(x, y);
      const int bit = x * spec.bitsPerPixel;
      char *at = &line[bit / 8];
      if (spec.bitsPerPixel < 8)
        *at = static_cast<char>(*at | v << (8 - spec.bitsPerPixel - bit % 8));
      for (int byte = 0; byte < spec.bitsPerPixel / 8; ++byte)
        at[byte] = static_cast<char>(v >> (8 * byte));
    }
    out += line;
  }
  return out;
}

// Encoded runs of one index per row; RLE4 runs repeat a byte holding the index twice.
std::string RunLengthPixels(const BmpSpec &spec) {
  std::string out;
  const bool four = spec.compression == BmpCompression::Rle4;
  for (int row = 0; row < spec.height; ++row) {
    const int y = spec.height - 1 - row;
    for (int x = 0; x < spec.width;) {
      const uint32_t index = spec.value(x, y);
      int run = 1;
      while (x + run < spec.width && run < 255 && spec.value(x + run, y) == index)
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

std::string InfoHeader(const BmpSpec &spec, uint32_t imageBytes) {
  std::string out;
  Put32(out, spec.headerSize);
  if (spec.headerSize == 12) {
    Put16(out, spec.width);
    Put16(out, spec.height);
    Put16(out, 1);
    Put16(out, spec.bitsPerPixel);
    return out;
  }
  Put32(out, spec.width);
  Put32(out, spec.topDown ? -spec.height : spec.height);
  Put16(out, 1);
  Put16(out, spec.bitsPerPixel);
  Put32(out, CompressionCode(spec.compression));
  Put32(out, imageBytes);
  Put32(out, 2835); // 72 dpi
  Put32(out, 2835);
  Put32(out, static_cast<uint32_t>(spec.palette.size()));
  Put32(out, 0);
  if (spec.headerSize == 124) {
    for (uint32_t mask : spec.masks)
      Put32(out, mask);
    Put32(out, 0);                  // alpha mask
    Put32(out, 0x73524742);         // sRGB
    out.append(36 + 12 + 16, '\0'); // end points, gamma, intent, profile, reserved
  }
  return out;
}

std::string ColourTable(const BmpSpec &spec) {
  std::string out;
  std::vector<uint32_t> palette = spec.palette;
  // The old header has no colour count: its table always has every entry.
  if (spec.headerSize == 12 && spec.bitsPerPixel <= 8)
    palette.resize(size_t{1} << spec.bitsPerPixel);
  for (uint32_t rgb : palette) {
    PutByte(out, rgb & 0xFF);
    PutByte(out, (rgb >> 8) & 0xFF);
    PutByte(out, (rgb >> 16) & 0xFF);
    if (spec.headerSize != 12)
      PutByte(out, 0);
  }
  if (spec.compression == BmpCompression::Bitfields && spec.headerSize == 40)
    for (uint32_t mask : spec.masks)
      Put32(out, mask);
  return out;
}

} // namespace

std::string EncodeBmp(const BmpSpec &spec) {
  const bool runs =
      spec.compression == BmpCompression::Rle8 || spec.compression == BmpCompression::Rle4;
  const std::string pixels = runs ? RunLengthPixels(spec) : PackedPixels(spec);
  const std::string header =
      InfoHeader(spec, static_cast<uint32_t>(pixels.size())) + ColourTable(spec);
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

bool WriteBmp(const std::string &path, const BmpSpec &spec) {
  return WriteBytes(path, EncodeBmp(spec));
}

std::string EncodeBmp24(int width, int height, const RgbAt &rgb) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.value = rgb;
  return EncodeBmp(spec);
}

bool WriteBmp24(const std::string &path, int width, int height, const RgbAt &rgb) {
  return WriteBytes(path, EncodeBmp24(width, height, rgb));
}
