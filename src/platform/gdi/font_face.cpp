/*
 * Draws text in one outline font, read through a file stream that lives as long as the face. Each
 * glyph is rendered once per size and kept with its rows padded to groups of eight and the inked
 * columns of each row noted. Drawing then passes over blank margins and hands BlendCoverage whole
 * groups wherever the row and the target leave room. The size given to the measuring and drawing
 * methods is the result of PixelsPerEm.
 */
#include "platform/gdi/font_face.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi/font_file_stream.h"
#include "platform/gdi/glyph_blend.h"

namespace {

// A size no text of ours comes near; it keeps a wild height from asking FreeType for a
// bitmap of gigabytes.
constexpr int kMaxPixelsPerEm = 2048;
// What a height of 0 asks for: GDI's usual default cell.
constexpr int kDefaultCellHeight = 16;

// Faces alive at the same time share this library; the static pointer does not own it, so it
// closes with the last of them.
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

// Half the denominator is added before the division truncates, so 1499 / 1000 gives 1 and 1500 /
// 1000 gives 2.
long long RoundedDivide(long long numerator, long long denominator) {
  return (numerator + denominator / 2) / denominator;
}

// Rows of coverage are padded to a multiple of this.
constexpr int kRowGroup = 8;

// Rounds up to a whole group: 10 becomes 16, 8 stays 8 and 0 stays 0.
int PaddedPitch(int width) {
  return (width + kRowGroup - 1) / kRowGroup * kRowGroup;
}

// Each row of a FreeType bitmap as 8-bit coverage, `PaddedPitch` bytes a row.
std::vector<uint8_t> Coverage(const FT_Bitmap &bitmap) {
  const int pitch = PaddedPitch(static_cast<int>(bitmap.width));
  // The padding stays zero because only `bitmap.width` columns are written below; Blit relies on
  // this when it blends past the last inked column.
  std::vector<uint8_t> coverage(static_cast<size_t>(pitch) * bitmap.rows);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    return coverage;
  // A negative pitch stores the rows bottom-up, the buffer starting at the last row.
  const unsigned char *top = bitmap.buffer;
  if (bitmap.pitch < 0 && bitmap.rows > 0)
    top -= static_cast<long>(bitmap.pitch) * (bitmap.rows - 1);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char *source = top + static_cast<long>(row) * bitmap.pitch;
    uint8_t *out = coverage.data() + static_cast<size_t>(row) * pitch;
    // Gray coverage is copied as it is; one-bit pixels, highest bit first, widen to 0 or 255.
    for (unsigned column = 0; column < bitmap.width; ++column)
      out[column] = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                        ? source[column]
                        : ((source[column / 8] >> (7 - column % 8)) & 1) * 255;
  }
  return coverage;
}

// Per row, the columns from the first group of pixels with coverage to the last column
// with coverage.
std::vector<InkSpan> InkSpans(const std::vector<uint8_t> &coverage, int width, int pitch) {
  std::vector<InkSpan> spans;
  // A pitch of 0 comes only with empty coverage, so the loop still ends.
  for (size_t start = 0; start < coverage.size(); start += pitch) {
    const uint8_t *row = coverage.data() + start;
    int begin = 0;
    while (begin < width && row[begin] == 0)
      ++begin;
    int end = width;
    while (end > begin && row[end - 1] == 0)
      --end;
    // Ink in columns 11 to 13 gives the span 8 to 14: the start moves back to its group, the end
    // is one past the ink. A blank row ends up empty or covers only zeros.
    spans.push_back({begin / kRowGroup * kRowGroup, end});
  }
  return spans;
}

// Clips row by row, using each row's span instead of the glyph's full width. Positions are long
// long, so text far off the target is clipped rather than wrapped.
void Blit(const PixelTarget &target, const Glyph &glyph, long long left, long long top,
          const TextInk &ink) {
  const long long y0 = std::max(top, 0LL);
  const long long y1 = std::min(top + glyph.height, static_cast<long long>(target.height));
  for (long long y = y0; y < y1; ++y) {
    const InkSpan span = glyph.spans[y - top];
    const long long x0 = std::max(left + span.begin, 0LL);
    const long long x1 = std::min(left + span.end, static_cast<long long>(target.width));
    if (x0 >= x1)
      continue;
    // The padding has no coverage and leaves pixels unchanged, so the blend may run on
    // to the next whole group, as long as it stays on the row and on the target.
    const long long skipped = x0 - left;
    // With `left` 5, span 8 to 14 and a wide target, x0 is 13 and x1 is 19, so 6 columns grow to
    // 8. A target 17 wide cuts that to 4. With `left` -3, 3 columns are skipped, and a pitch of 16
    // leaves at most 13.
    const long long count = std::min({(x1 - x0 + kRowGroup - 1) / kRowGroup * kRowGroup,
                                      target.width - x0, glyph.pitch - skipped});
    BlendCoverage(target.pixels + y * target.pitch + x0,
                  glyph.coverage.data() + (y - top) * glyph.pitch + skipped,
                  static_cast<int>(count), ink);
  }
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string &path, int index) {
  std::shared_ptr<FT_LibraryRec_> library = SharedLibrary();
  std::unique_ptr<FontFileStream> file = FontFileStream::Open(path);
  if (!library || !file)
    return nullptr;
  FT_Open_Args args = file->Args();
  FT_Face face = nullptr;
  if (FT_Open_Face(library.get(), &args, index, &face) != 0)
    return nullptr;
  // Refused here because the units per em divide in Ascent and Descent, and a font of fixed
  // bitmaps cannot be scaled to a requested size.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    // The face is closed before the return releases the stream and the library it was opened with.
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(library), std::move(file), face));
}

FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> library, std::unique_ptr<FontFileStream> file,
                   FT_FaceRec_ *face)
    : library_(std::move(library)), file_(std::move(file)), face_(face),
      unitsPerEm_(face->units_per_EM), cellAscentUnits_(face->ascender),
      cellDescentUnits_(-face->descender) {
  // GDI's cell is the OS/2 Windows ascent and descent, not the hhea metrics.
  auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // A font without this table, or with both values zero, keeps the FreeType ascender and descender
  // set above.
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    cellAscentUnits_ = os2->usWinAscent;
    cellDescentUnits_ = os2->usWinDescent;
  }
  // Keeps the divisor in PixelsPerEm positive.
  if (cellAscentUnits_ + cellDescentUnits_ <= 0) {
    cellAscentUnits_ = unitsPerEm_;
    cellDescentUnits_ = 0;
  }
}

FontFace::~FontFace() {
  // The body runs before the members are destroyed, so the stream and the library still exist
  // while the face closes.
  FT_Done_Face(face_);
}

int FontFace::PixelsPerEm(int height) const {
  long long cell = height == 0 ? kDefaultCellHeight : height;
  // Widened to long long, so negating the lowest int does not overflow. A tiny cell that rounds to
  // 0 is raised to 1 by the clamp.
  long long pixelsPerEm =
      cell < 0 ? -cell : RoundedDivide(cell * unitsPerEm_, cellAscentUnits_ + cellDescentUnits_);
  return static_cast<int>(std::clamp(pixelsPerEm, 1LL, static_cast<long long>(kMaxPixelsPerEm)));
}

// The distance from the top of the cell to the baseline. It is rounded apart from Descent, so the
// two may add up to a pixel more or less than the height asked for.
int FontFace::Ascent(int pixelsPerEm) const {
  return static_cast<int>(
      RoundedDivide(static_cast<long long>(cellAscentUnits_) * pixelsPerEm, unitsPerEm_));
}

int FontFace::Descent(int pixelsPerEm) const {
  return static_cast<int>(
      RoundedDivide(static_cast<long long>(cellDescentUnits_) * pixelsPerEm, unitsPerEm_));
}

const Glyph &FontFace::GlyphFor(int pixelsPerEm, char32_t codePoint) {
  // Size 16 with character 0x41 gives 0x1000000041, so the same character at two sizes has two
  // entries.
  uint64_t key = static_cast<uint64_t>(pixelsPerEm) << 32 | codePoint;
  auto found = glyphs_.find(key);
  if (found == glyphs_.end())
    found = glyphs_.emplace(key, Render(pixelsPerEm, codePoint)).first;
  return found->second;
}

// Gives an empty glyph when FreeType refuses the size or the character; GlyphFor keeps that result
// as well.
Glyph FontFace::Render(int pixelsPerEm, char32_t codePoint) {
  if (sizedPixelsPerEm_ != pixelsPerEm) {
    if (FT_Set_Pixel_Sizes(face_, 0, pixelsPerEm) != 0)
      return Glyph{};
    sizedPixelsPerEm_ = pixelsPerEm;
  }
  if (FT_Load_Char(face_, codePoint, FT_LOAD_RENDER) != 0)
    return Glyph{};
  FT_GlyphSlot slot = face_->glyph;
  const int width = static_cast<int>(slot->bitmap.width);
  std::vector<uint8_t> coverage = Coverage(slot->bitmap);
  // The spans must be measured with the same pitch that Coverage laid the rows out with, which is
  // also the pitch stored in the glyph.
  std::vector<InkSpan> spans = InkSpans(coverage, width, PaddedPitch(width));
  return Glyph{slot->bitmap_left,
               slot->bitmap_top,
               width,
               static_cast<int>(slot->bitmap.rows),
               PaddedPitch(width),
               static_cast<int>((slot->advance.x + 32) >> 6),
               std::move(coverage),
               std::move(spans)};
}

// Sums advances already rounded to whole pixels, with no kerning, just as Draw steps from glyph to
// glyph.
long long FontFace::Advance(int pixelsPerEm, std::u32string_view text) {
  long long advance = 0;
  for (char32_t codePoint : text)
    advance += GlyphFor(pixelsPerEm, codePoint).advance;
  return advance;
}

void FontFace::Draw(const PixelTarget &target, int pixelsPerEm, long long x, long long y,
                    std::u32string_view text, COLORREF color) {
  // Converted once here, as the colour is the same for the whole text.
  const TextInk ink = InkOf(color);
  long long baseline = y + Ascent(pixelsPerEm);
  for (char32_t codePoint : text) {
    const Glyph &glyph = GlyphFor(pixelsPerEm, codePoint);
    // `glyph.left` shifts only the bitmap; the pen itself moves by the advance, even when the
    // glyph is clipped away or has no ink.
    Blit(target, glyph, x + glyph.left, baseline - glyph.top, ink);
    x += glyph.advance;
  }
}
