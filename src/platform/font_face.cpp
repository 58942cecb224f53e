/*
 * Draws text in one outline font onto 565 pixels. Opening a face fixes the cell metrics that
 * PixelsPerEm uses to turn a GDI height into a size, and that size is what the measuring and
 * drawing methods take. Both get their glyphs from GlyphFor, which renders each size and character
 * once and keeps it, so text advances in Draw exactly as Advance measures it.
 */
#include "platform/font_face.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// A size no text of ours comes near; it keeps a wild height from asking FreeType for a
// bitmap of gigabytes.
constexpr int kMaxPixelsPerEm = 2048;
// What a height of 0 asks for: GDI's usual default cell.
constexpr int kDefaultCellHeight = 16;

// The weak pointer shares one library between faces without keeping it alive: it ends with its
// last holder, and a later call starts a new one.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (auto library = shared.lock())
    return library;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return nullptr;
  std::shared_ptr<FT_LibraryRec_> owner(library, FT_Done_FreeType);
  shared = owner;
  return owner;
}

// Rounds halves up for a numerator of 0 or more: 2500 / 1000 gives 3.
long long RoundedDivide(long long numerator, long long denominator) {
  return (numerator + denominator / 2) / denominator;
}

// Each row of a FreeType bitmap as 8-bit coverage.
std::vector<uint8_t> Coverage(const FT_Bitmap &bitmap) {
  // Zero-filled, so a pixel mode not handled below yields a glyph of the right size with no ink.
  std::vector<uint8_t> coverage(static_cast<size_t>(bitmap.width) * bitmap.rows);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    return coverage;
  // A negative pitch stores the rows bottom-up, the buffer starting at the last row.
  const unsigned char *top = bitmap.buffer;
  if (bitmap.pitch < 0 && bitmap.rows > 0)
    top -= static_cast<long>(bitmap.pitch) * (bitmap.rows - 1);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char *source = top + static_cast<long>(row) * bitmap.pitch;
    uint8_t *out = coverage.data() + static_cast<size_t>(row) * bitmap.width;
    // One-bit rows hold the leftmost pixel in the highest bit: column 10 is bit 5 of byte 1, and
    // becomes 0 or 255.
    for (unsigned column = 0; column < bitmap.width; ++column)
      out[column] = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                        ? source[column]
                        : ((source[column / 8] >> (7 - column % 8)) & 1) * 255;
  }
  return coverage;
}

// 565 channels widened to 8 bits by repeating their top bits, so that packing back
// by shifting returns the same pixel.
struct Rgb {
  int red;
  int green;
  int blue;
};

Rgb Expand(uint16_t pixel) {
  int red = pixel >> 11;
  int green = (pixel >> 5) & 0x3F;
  int blue = pixel & 0x1F;
  return {(red << 3) | (red >> 2), (green << 2) | (green >> 4), (blue << 3) | (blue >> 2)};
}

// The 127 rounds to nearest. Coverage 0 returns `under` and 255 returns `ink`, both exactly.
int Mix(int ink, int under, int coverage) {
  return (ink * coverage + under * (255 - coverage) + 127) / 255;
}

uint16_t Pack(const Rgb &color) {
  return static_cast<uint16_t>(((color.red >> 3) << 11) | ((color.green >> 2) << 5) |
                               (color.blue >> 3));
}

uint16_t Blend(uint16_t pixel, const Rgb &ink, int coverage) {
  Rgb under = Expand(pixel);
  return Pack({Mix(ink.red, under.red, coverage), Mix(ink.green, under.green, coverage),
               Mix(ink.blue, under.blue, coverage)});
}

// The bounds are half-open and cut to the target, so a glyph wholly outside draws nothing. With
// `left` at -3, drawing starts at x 0 from coverage column 3. The target's pitch counts pixels,
// not bytes.
void Blit(const PixelTarget &target, const Glyph &glyph, long long left, long long top,
          const Rgb &ink) {
  long long x0 = std::max(left, 0LL);
  long long x1 = std::min(left + glyph.width, static_cast<long long>(target.width));
  long long y0 = std::max(top, 0LL);
  long long y1 = std::min(top + glyph.height, static_cast<long long>(target.height));
  for (long long y = y0; y < y1; ++y) {
    const uint8_t *coverage = glyph.coverage.data() + (y - top) * glyph.width;
    uint16_t *row = target.pixels + y * target.pitch;
    for (long long x = x0; x < x1; ++x)
      if (int amount = coverage[x - left]; amount != 0)
        row[x] = Blend(row[x], ink, amount);
  }
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string &path, int index) {
  std::shared_ptr<FT_LibraryRec_> library = SharedLibrary();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library.get(), path.c_str(), index, &face) != 0)
    return nullptr;
  // Without outlines there is nothing to scale, and the units per em are a divisor in Ascent and
  // Descent.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(library), face));
}

// FreeType's descender is negative below the baseline; it is negated here so that ascent plus
// descent is the cell height.
FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_ *face)
    : library_(std::move(library)), face_(face), unitsPerEm_(face->units_per_EM),
      cellAscentUnits_(face->ascender), cellDescentUnits_(-face->descender) {
  // GDI's cell is the OS/2 Windows ascent and descent, not the hhea metrics.
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    cellAscentUnits_ = os2->usWinAscent;
    cellDescentUnits_ = os2->usWinDescent;
  }
  // PixelsPerEm divides by this sum, so it must be positive; the fallback cell is one em, all
  // above the baseline.
  if (cellAscentUnits_ + cellDescentUnits_ <= 0) {
    cellAscentUnits_ = unitsPerEm_;
    cellDescentUnits_ = 0;
  }
}

FontFace::~FontFace() {
  // Runs before `library_` is released, since ending the library would already destroy its faces.
  FT_Done_Face(face_);
}

// A positive height is the whole cell, a negative one the em itself. With 1000 units per em,
// ascent 900 and descent 300, height 24 gives 24 * 1000 / 1200 = 20, and -24 gives 24.
int FontFace::PixelsPerEm(int height) const {
  long long cell = height == 0 ? kDefaultCellHeight : height;
  long long pixelsPerEm =
      cell < 0 ? -cell : RoundedDivide(cell * unitsPerEm_, cellAscentUnits_ + cellDescentUnits_);
  return static_cast<int>(std::clamp(pixelsPerEm, 1LL, static_cast<long long>(kMaxPixelsPerEm)));
}

int FontFace::Ascent(int pixelsPerEm) const {
  return static_cast<int>(
      RoundedDivide(static_cast<long long>(cellAscentUnits_) * pixelsPerEm, unitsPerEm_));
}

int FontFace::Descent(int pixelsPerEm) const {
  return static_cast<int>(
      RoundedDivide(static_cast<long long>(cellDescentUnits_) * pixelsPerEm, unitsPerEm_));
}

// The size fills the key's high 32 bits and the character the low 32. A failed render is kept too,
// as an empty glyph, and is not tried again.
const Glyph &FontFace::GlyphFor(int pixelsPerEm, char32_t codePoint) {
  uint64_t key = static_cast<uint64_t>(pixelsPerEm) << 32 | codePoint;
  auto found = glyphs_.find(key);
  if (found == glyphs_.end())
    found = glyphs_.emplace(key, Render(pixelsPerEm, codePoint)).first;
  return found->second;
}

Glyph FontFace::Render(int pixelsPerEm, char32_t codePoint) {
  // The face holds one current size, recorded only once FreeType accepts it, so a refused size is
  // not mistaken for the current one.
  if (sizedPixelsPerEm_ != pixelsPerEm) {
    if (FT_Set_Pixel_Sizes(face_, 0, pixelsPerEm) != 0)
      return Glyph{};
    sizedPixelsPerEm_ = pixelsPerEm;
  }
  if (FT_Load_Char(face_, codePoint, FT_LOAD_RENDER) != 0)
    return Glyph{};
  FT_GlyphSlot slot = face_->glyph;
  // The advance is in 64ths of a pixel: 672 (10.5 pixels) rounds to 11. Coverage copies the bitmap
  // because the next load overwrites the slot.
  return Glyph{slot->bitmap_left,
               slot->bitmap_top,
               static_cast<int>(slot->bitmap.width),
               static_cast<int>(slot->bitmap.rows),
               static_cast<int>((slot->advance.x + 32) >> 6),
               Coverage(slot->bitmap)};
}

long long FontFace::Advance(int pixelsPerEm, std::u32string_view text) {
  long long advance = 0;
  for (char32_t codePoint : text)
    advance += GlyphFor(pixelsPerEm, codePoint).advance;
  return advance;
}

void FontFace::Draw(const PixelTarget &target, int pixelsPerEm, long long x, long long y,
                    std::u32string_view text, COLORREF color) {
  Rgb ink{static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
          static_cast<int>((color >> 16) & 0xFF)};
  // `y` is the top of the cell, while glyphs are placed from the baseline: `glyph.top` counts
  // upward from it, hence the subtraction below.
  long long baseline = y + Ascent(pixelsPerEm);
  for (char32_t codePoint : text) {
    const Glyph &glyph = GlyphFor(pixelsPerEm, codePoint);
    Blit(target, glyph, x + glyph.left, baseline - glyph.top, ink);
    x += glyph.advance;
  }
}
