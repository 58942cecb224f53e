// A font file that FreeType reads piece by piece as it needs them, instead of mapping
// the whole file: only the tables and glyphs in use take memory, a few hundred KB of a
// Japanese font's several MB.
#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

class FontFileStream {
public:
  // Nothing when the path names no readable regular file.
  static std::unique_ptr<FontFileStream> Open(const std::string &path);
  ~FontFileStream();
  FontFileStream(const FontFileStream &) = delete;
  FontFileStream &operator=(const FontFileStream &) = delete;

  // For FT_Open_Face; the stream must outlive the face.
  FT_Open_Args Args();

private:
  explicit FontFileStream(int descriptor, unsigned long size);

  FT_StreamRec stream_{};
};
