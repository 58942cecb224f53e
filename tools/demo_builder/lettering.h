// Japanese lettering for the pictures: IPAPGothic found through fontconfig, rendered
// with FreeType.
#pragma once

#include <memory>
#include <string>

#include "mask.h"

class Lettering {
public:
  Lettering(); // throws when no Japanese gothic font is installed
  ~Lettering();
  Lettering(const Lettering &) = delete;
  Lettering &operator=(const Lettering &) = delete;

  // The UTF-8 text on one line at `pixelSize` pixels per em, spaced by `tracking` extra
  // pixels between glyphs, in a mask with `pad` empty pixels on every side. The
  // baseline lies at pad + ascent.
  Mask Render(const std::string &utf8, int pixelSize, int pad = 0, int tracking = 0) const;

private:
  struct Face;
  std::unique_ptr<Face> face_;
};

std::u32string DecodeUtf8(const std::string &utf8);
