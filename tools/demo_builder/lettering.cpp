/*
 * Turns a line of UTF-8 text into a coverage mask, with a font chosen by fontconfig and drawn by
 * FreeType. The constructor opens the font once; Render then walks the decoded text twice, to
 * measure the width and to draw. Render is const but changes the size and glyph slot of the one
 * shared face, so calls on the same object must not overlap.
 */
#include "lettering.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>
#include <vector>

struct Lettering::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {

std::string FindFontFile() {
  FcInit();
  FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("IPAPGothic:lang=ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  FcChar8 *path = nullptr;
  FcCharSet *charset = nullptr;
  // Fontconfig offers its nearest match even when the wanted font is absent, so the font must also
  // contain U+3042, a hiragana letter. The path belongs to `match` and is copied before that is
  // destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
      FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
      FcCharSetHasChar(charset, 0x3042))
    file = reinterpret_cast<const char *>(path);
  if (match)
    FcPatternDestroy(match);
  if (file.empty())
    throw std::runtime_error("no Japanese gothic font (install fonts-ipafont-gothic)");
  return file;
}

} // namespace

std::u32string DecodeUtf8(const std::string &utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask keeps the payload bits of the lead byte. For E3 81 82, `extra` is 2 and E3 gives 3;
    // the next bytes add six bits each, making 0xC1 and then 0x3042.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

Lettering::Lettering() : face_(std::make_unique<Face>()) {
  const std::string file = FindFontFile();
  if (FT_Init_FreeType(&face_->library) ||
      FT_New_Face(face_->library, file.c_str(), 0, &face_->face))
    throw std::runtime_error("cannot open the font " + file);
}

Lettering::~Lettering() {
  if (face_->face)
    FT_Done_Face(face_->face);
  if (face_->library)
    FT_Done_FreeType(face_->library);
}

Mask Lettering::Render(const std::string &utf8, int pixelSize, int pad, int tracking) const {
  FT_Face face = face_->face;
  FT_Set_Pixel_Sizes(face, 0, pixelSize);
  // FreeType gives these in 1/64 pixel, and the descender is negative below the baseline. Rounding
  // up leaves room for partly covered rows.
  const int ascent = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
  const int descent = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
  const std::u32string text = DecodeUtf8(utf8);

  int width = 0;
  for (char32_t cp : text) {
    FT_Load_Char(face, cp, FT_LOAD_DEFAULT);
    width += static_cast<int>(face->glyph->advance.x >> 6) + tracking;
  }
  // Spacing belongs between glyphs, so the last one's is taken off again; empty text never added
  // any.
  width -= text.empty() ? 0 : tracking;

  Mask mask(width + 2 * pad, ascent + descent + 2 * pad);
  int penX = pad;
  for (char32_t cp : text) {
    FT_Load_Char(face, cp, FT_LOAD_RENDER);
    const FT_GlyphSlot g = face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const int x = penX + g->bitmap_left + static_cast<int>(col);
        const int y = pad + ascent - g->bitmap_top + static_cast<int>(row);
        if (x >= 0 && y >= 0 && x < mask.width && y < mask.height)
          mask(x, y) = std::max(mask(x, y), g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f);
      }
    penX += static_cast<int>(g->advance.x >> 6) + tracking;
  }
  return mask;
}
