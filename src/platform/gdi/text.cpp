#include "platform/gdi.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ddraw.h"
#include "platform/ddraw/draw_step.h"
#include "platform/ddraw/surface_internals.h"
#include "platform/encoding.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/font_matching.h"
#include "platform/gdi/objects.h"

namespace {

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// GDI's default background colour, white: there is no SetBkColor.
constexpr uint16_t kOpaqueBackground = 0xFFFF;

// Every face opened in the run, one per font file, and the face each name resolved to:
// the game creates and deletes a font for every glyph it draws.
class FontCache {
public:
  FontFace *FaceFor(std::string_view faceName) {
    auto named = byName_.find(faceName);
    if (named == byName_.end())
      named = byName_.emplace(faceName, Resolve(std::string(faceName))).first;
    return named->second;
  }

private:
  FontFace *Resolve(const std::string &faceName) {
    std::optional<FontFile> file = MatchFontFile(Cp932ToUtf8Lossy(faceName));
    if (!file)
      return nullptr;
    std::unique_ptr<FontFace> &face = byFile_[{file->path, file->index}];
    if (!face)
      face = FontFace::Open(file->path, file->index);
    return face.get();
  }

  std::map<std::string, FontFace *, std::less<>> byName_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> byFile_;
};

FontCache &Fonts() {
  static FontCache cache;
  return cache;
}

// The game draws one character per call: the code points of every text of up to two
// bytes are kept, so that a page costs no conversions once its characters have been seen.
// The table is open-addressed: a frame's hundred and more lookups follow no pointers.
class ShortTexts {
public:
  static constexpr int kLongest = 2;

  const std::u32string &CodePoints(const char *text, int length) {
    uint32_t key = static_cast<uint32_t>(length) + 1; // never 0, which marks a free slot
    for (int i = 0; i < length; ++i)
      key = key << 8 | static_cast<uint8_t>(text[i]);
    Slot *slot = &SlotFor(key);
    if (slot->key == 0) {
      if (++used_ * 2 > slots_.size()) {
        Grow();
        slot = &SlotFor(key);
      }
      *slot = {key, Cp932ToCodePoints(std::string(text, length))};
    }
    return slot->points;
  }

private:
  struct Slot {
    uint32_t key = 0;
    std::u32string points;
  };

  // The slot holding `key`, else the free one where it belongs. The number of slots is a
  // power of two.
  Slot &SlotFor(uint32_t key) {
    const uint32_t mixed = key * 2654435761u;
    size_t slot = (mixed ^ mixed >> 16) & (slots_.size() - 1);
    while (slots_[slot].key != key && slots_[slot].key != 0)
      slot = (slot + 1) & (slots_.size() - 1);
    return slots_[slot];
  }

  // Twice the slots, every text moved to its place among them.
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot &each : old)
      if (each.key != 0)
        SlotFor(each.key) = std::move(each);
  }

  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  size_t used_ = 0;
};

std::u32string CodePointsOf(const char *text, int length) {
  static ShortTexts shortTexts;
  if (length <= ShortTexts::kLongest)
    return shortTexts.CodePoints(text, length);
  return Cp932ToCodePoints(std::string(text, length));
}

FontObject *SelectedFont(HDC dc) {
  if (!dc->font || dc->font->kind != GdiObject::Kind::Font)
    return nullptr;
  return static_cast<FontObject *>(dc->font);
}

bool ValidText(const char *text, int length) {
  return length >= 0 && (text || length == 0);
}

void FillClipped(const PixelTarget &target, long long left, long long top, long long right,
                 long long bottom, uint16_t pixel) {
  for (long long y = std::max(top, 0LL); y < std::min(bottom, 0LL + target.height); ++y)
    for (long long x = std::max(left, 0LL); x < std::min(right, 0LL + target.width); ++x)
      target.pixels[y * target.pitch + x] = pixel;
}

} // namespace

FontObject::FontObject(FontFace *face, int pixelsPerEm)
    : GdiObject(Kind::Font), face(face), pixelsPerEm(pixelsPerEm) {}

HFONT CreateFontA(int height, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, const char *faceName) {
  FontFace *face = Fonts().FaceFor(faceName ? faceName : "");
  return new FontObject(face, face ? face->PixelsPerEm(height) : 0);
}

int SetBkMode(HDC dc, int mode) {
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
    return 0;
  int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!dc)
    return CLR_INVALID;
  COLORREF previous = dc->textColor;
  dc->textColor = color;
  return previous;
}

BOOL TextOutA(HDC dc, int x, int y, const char *text, int length) {
  if (!dc || !dc->surface || !ValidText(text, length))
    return FALSE;
  FontObject *font = SelectedFont(dc);
  if (!font)
    return FALSE;
  if (!font->face || length == 0)
    return TRUE;
  dc->surface->Internals().Draw(TextStep{font->face, font->pixelsPerEm, x, y,
                                         CodePointsOf(text, length), dc->textColor,
                                         dc->backgroundMode == OPAQUE},
                                false);
  return TRUE;
}

void DrawTextStep(const PixelTarget &target, const TextStep &step) {
  FontFace &face = *step.face;
  const int pixelsPerEm = step.pixelsPerEm;
  if (step.opaque)
    FillClipped(target, step.x, step.y, step.x + face.Advance(pixelsPerEm, step.points),
                step.y + face.Ascent(pixelsPerEm) + face.Descent(pixelsPerEm), kOpaqueBackground);
  face.Draw(target, pixelsPerEm, step.x, step.y, step.points, step.color);
}

BOOL GetTextExtentPoint32A(HDC dc, const char *text, int length, SIZE *size) {
  if (!dc || !size || !ValidText(text, length))
    return FALSE;
  FontObject *font = SelectedFont(dc);
  if (!font)
    return FALSE;
  *size = {0, 0};
  if (!font->face)
    return TRUE;
  FontFace &face = *font->face;
  long long width = length == 0 ? 0 : face.Advance(font->pixelsPerEm, CodePointsOf(text, length));
  size->cx = static_cast<LONG>(std::min(width, 0x7FFFFFFFLL));
  size->cy = face.Ascent(font->pixelsPerEm) + face.Descent(font->pixelsPerEm);
  return TRUE;
}
