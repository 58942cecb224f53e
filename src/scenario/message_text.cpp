/*
 * Walks game.text two bytes at a time over the grid, turns markers into line moves and game flags,
 * and draws the other glyphs on the back buffer with GDI. The current glyph travels through
 * game.glyph: FillGlyph writes it, and GlyphIs and DrawGlyph read it, so a fill has to come first.
 * Outside stage 0 the flags are still set, but nothing is drawn.
 */
#include "scenario/message_text.h"

#include <cstring>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "display/screen_layout.h"
#include "platform/gdi.h"

namespace {

constexpr const char *lineBreakMarker = "＊";
constexpr const char *pictureOnlyMarker = "＠";
constexpr const char *choiceMarker = "＾";
constexpr const char *faceName = "ＭＳ　Ｐゴシック";

// At most two bytes: empty at the terminator, one byte just before it.
void FillGlyph(size_t index) {
  // Two full bytes are written without a terminator, so the byte after them in game.glyph has to
  // stay zero for strcmp and strlen.
  std::strncpy(game.glyph, game.text + index, 2);
}

bool GlyphIs(const char *marker) {
  return std::strcmp(game.glyph, marker) == 0;
}

// The marker is consumed: the glyph after it is laid out in the same step.
void ConsumeMarker(size_t &index) {
  index += 2;
  FillGlyph(index);
}

HFONT CreateTextFont(const ScreenLayout &layout) {
  return CreateFontA(layout.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                     FIXED_PITCH | FF_MODERN, faceName);
}

COLORREF TextColour(const ScreenLayout &layout) {
  // A COLORREF holds red in its lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
  return static_cast<COLORREF>(layout.textRed + layout.textGreen * 256 + layout.textBlue * 65536);
}

} // namespace

int LayoutMessageText() {
  ScreenLayout layout = MakeLayout();
  size_t length = std::strlen(game.text);
  int column = 0;
  int line = 0;
  for (size_t index = 0; index <= length; index += 2, ++column) {
    FillGlyph(index);
    if (GlyphIs(lineBreakMarker)) {
      ConsumeMarker(index);
      ++line;
      column = 0;
    }
    // After 24 glyphs column is 24, and the next one wraps. A line break there has already zeroed
    // column and moves down one line; a choice marker is tested after the wrap and moves down two.
    if (column >= kGlyphsPerLine) {
      ++line;
      column = 0;
    }
    if (GlyphIs(pictureOnlyMarker)) {
      ConsumeMarker(index);
      game.pictureOnly = 1;
      game.pictureOnlySeen = 1;
    }
    if (GlyphIs(choiceMarker)) {
      ConsumeMarker(index);
      game.choiceMode = 1;
      game.skipMode = 0;
      ++line;
      column = 0;
    }
    if (game.stage == 0)
      DrawGlyph(GlyphXOffset(layout, column), GlyphYOffset(layout, line));
  }
  return 1;
}

int DrawGlyph(int xOffset, int yOffset) {
  ScreenLayout layout = MakeLayout();
  DrawTextAt(layout.textX + xOffset, layout.textY + yOffset, game.glyph);
  return 1;
}

// A glyph that cannot get its font or the back buffer's context is left out.
void DrawTextAt(int x, int y, const char *text) {
  ScreenLayout layout = MakeLayout();
  HFONT font = CreateTextFont(layout);
  if (!font)
    return;
  HDC context = nullptr;
  if (!backBuffer || FAILED(backBuffer->GetDC(&context))) {
    DeleteObject(font);
    return;
  }
  HGDIOBJ previousFont = SelectObject(context, font);
  int length = static_cast<int>(std::strlen(text));
  // With an opaque background the second TextOutA would paint over the shadow drawn by the first.
  SetBkMode(context, TRANSPARENT);
  SetTextColor(context, 0);
  TextOutA(context, x + 1, y + 1, text, length);
  SetTextColor(context, TextColour(layout));
  TextOutA(context, x, y, text, length);
  // The font must be out of the context before DeleteObject, since GDI does not delete a selected
  // font properly.
  SelectObject(context, previousFont);
  DeleteObject(font);
  backBuffer->ReleaseDC(context);
}
