#include "platform/gdi/bitmap_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int64_t kMaxSide = 16384;
// The memory of one decode, at the four bytes a pixel of its widest form: refused before
// decoding, so that a small file claiming a vast picture costs nothing.
constexpr int64_t kMaxDecodedBytes = 64 << 20;

int64_t Little(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  if (size == 4)
    return static_cast<int32_t>(value);
  return value;
}

// Looks at the header only, before anything is allocated for the pixels.
bool SizeIsSane(std::string_view bytes) {
  if (bytes.size() < 26 || bytes.size() > INT32_MAX || bytes[0] != 'B' || bytes[1] != 'M')
    return false;
  const bool os2 = Little(bytes, 14, 4) == 12;
  const int64_t width = Little(bytes, 18, os2 ? 2 : 4);
  const int64_t height = std::llabs(Little(bytes, os2 ? 20 : 22, os2 ? 2 : 4));
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height * 4 <= kMaxDecodedBytes;
}

struct SurfaceFree {
  void operator()(SDL_Surface *surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL checks the indices of uncompressed files against the palette but not those of
// run-length encoded ones.
bool IndicesInPalette(const SDL_Surface &surface) {
  const SDL_Palette *palette = surface.format->palette;
  if (!palette)
    return true;
  for (int y = 0; y < surface.h; ++y) {
    const auto *row = static_cast<const uint8_t *>(surface.pixels) + y * surface.pitch;
    if (*std::max_element(row, row + surface.w) >= palette->ncolors)
      return false;
  }
  return true;
}

uint16_t To565(uint32_t argb) {
  return static_cast<uint16_t>((argb >> 8 & 0xF800) | (argb >> 5 & 0x07E0) | (argb >> 3 & 0x001F));
}

uint16_t To565(const SDL_Color &colour) {
  return To565(static_cast<uint32_t>(colour.r) << 16 | colour.g << 8 | colour.b);
}

// The layouts BMP files mostly come in, 8-bit indices and 24-bit colour, converted in one
// pass; false for the others.
bool ConvertDirectly(const SDL_Surface &decoded, uint16_t *out) {
  const SDL_PixelFormat &format = *decoded.format;
  const auto row = [&](int y) {
    return static_cast<const uint8_t *>(decoded.pixels) + y * decoded.pitch;
  };
  if (format.palette && format.BitsPerPixel == 8) {
    uint16_t colours[256] = {};
    for (int i = 0; i < std::min(format.palette->ncolors, 256); ++i)
      colours[i] = To565(format.palette->colors[i]);
    for (int y = 0; y < decoded.h; ++y, out += decoded.w)
      std::transform(row(y), row(y) + decoded.w, out,
                     [&](uint8_t index) { return colours[index]; });
    return true;
  }
  // Blue, green, red: what SDL makes of every 24-bit file.
  if (format.BytesPerPixel != 3 || format.Rmask != 0xFF0000 || format.Gmask != 0x00FF00 ||
      format.Bmask != 0x0000FF)
    return false;
  for (int y = 0; y < decoded.h; ++y, out += decoded.w) {
    const uint8_t *from = row(y);
    for (int x = 0; x < decoded.w; ++x, from += 3)
      out[x] = static_cast<uint16_t>((from[2] >> 3) << 11 | (from[1] >> 2) << 5 | from[0] >> 3);
  }
  return true;
}

// Any other layout, through SDL's conversion to 32-bit colour.
bool ConvertThroughArgb(SDL_Surface &decoded, uint16_t *out) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb)
    return false;
  for (int y = 0; y < argb->h; ++y, out += argb->w) {
    const auto *row = reinterpret_cast<const uint32_t *>(
        static_cast<const uint8_t *>(argb->pixels) + y * argb->pitch);
    std::transform(row, row + argb->w, out, [](uint32_t pixel) { return To565(pixel); });
  }
  return true;
}

} // namespace

std::optional<Picture> DecodePicture(std::string_view bytes) {
  if (!SizeIsSane(bytes))
    return std::nullopt;
  SurfacePtr decoded(
      SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!decoded || !IndicesInPalette(*decoded))
    return std::nullopt;
  auto pixels =
      std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(decoded->w) * decoded->h);
  if (!ConvertDirectly(*decoded, pixels->data()) && !ConvertThroughArgb(*decoded, pixels->data()))
    return std::nullopt;
  return Picture{decoded->w, decoded->h, std::move(pixels)};
}

BitmapObject *NewBitmap(std::optional<Picture> picture) {
  if (!picture)
    return nullptr;
  return new BitmapObject(picture->width, picture->height, std::move(picture->pixels));
}

BitmapObject *DecodeBitmapFile(std::string_view bytes) {
  return NewBitmap(DecodePicture(bytes));
}
