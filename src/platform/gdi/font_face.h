// One font file opened with FreeType, with its rendered glyphs cached for the whole run,
// drawing code points into RGB565 pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
class FontFileStream;

// Pixels to draw into: RGB565, `pitch` pixels a row.
struct PixelTarget {
  uint16_t *pixels;
  int width;
  int height;
  int pitch;
};

// The columns [begin, end) of a glyph's row outside which it has no coverage.
struct InkSpan {
  int begin;
  int end;
};

// A rendered glyph: grey coverage (0 to 255), top row first, each row `pitch` bytes long
// and padded with no coverage, so that blending may run on in whole groups of pixels.
struct Glyph {
  int left; // from the pen to the first column
  int top;  // from the baseline up to the first row
  int width;
  int height;
  int pitch;
  int advance; // pixels from this pen position to the next
  std::vector<uint8_t> coverage;
  std::vector<InkSpan> spans; // one a row
};

class FontFace {
public:
  // Nothing when FreeType cannot open the file or the face has no outlines.
  static std::unique_ptr<FontFace> Open(const std::string &path, int index);
  ~FontFace();
  FontFace(const FontFace &) = delete;
  FontFace &operator=(const FontFace &) = delete;

  // GDI's meaning of a font height: a positive height is the cell (ascent plus descent),
  // a negative one the em, 0 a default size.
  int PixelsPerEm(int height) const;
  // The cell above and below the baseline at `pixelsPerEm`.
  int Ascent(int pixelsPerEm) const;
  int Descent(int pixelsPerEm) const;

  // A glyph the font lacks is the font's own missing-glyph shape, or empty.
  const Glyph &GlyphFor(int pixelsPerEm, char32_t codePoint);
  // The sum of the advances.
  long long Advance(int pixelsPerEm, std::u32string_view text);
  // The cell's top-left at (x, y), the baseline at y + Ascent; coverage blends `color`
  // (0x00BBGGRR) over the pixels, clipped to the target.
  void Draw(const PixelTarget &target, int pixelsPerEm, long long x, long long y,
            std::u32string_view text, COLORREF color);

private:
  FontFace(std::shared_ptr<FT_LibraryRec_> library, std::unique_ptr<FontFileStream> file,
           FT_FaceRec_ *face);
  Glyph Render(int pixelsPerEm, char32_t codePoint);

  std::shared_ptr<FT_LibraryRec_> library_; // outlives the face
  std::unique_ptr<FontFileStream> file_;    // as does the file it reads
  FT_FaceRec_ *face_;
  int unitsPerEm_;
  int cellAscentUnits_;
  int cellDescentUnits_;
  int sizedPixelsPerEm_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_; // by pixels per em and code point
};
