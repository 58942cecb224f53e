/*
 * Walks the text cell by cell, tracking line and column, and records which lines receive a glyph.
 * Markers set flags or move the position but take no cell themselves.
 */
#include "checker/page_layout.h"

namespace {

constexpr int kGlyphsPerLine = 24;
constexpr std::string_view kLineBreakMarker = "\x81\x96";   // ＊
constexpr std::string_view kPictureOnlyMarker = "\x81\x97"; // ＠
constexpr std::string_view kChoiceMarker = "\x81\x4F";      // ＾

// At most two bytes; the field ends at its first zero byte, as the game's string does.
std::string_view GlyphAt(std::string_view text, size_t index) {
  return index < text.size() ? text.substr(index, 2) : std::string_view();
}

} // namespace

PageLayout LayOutPage(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  PageLayout page;
  int column = 0;
  int line = 0;
  for (size_t index = 0; index <= text.size(); index += 2, ++column) {
    std::string_view glyph = GlyphAt(text, index);
    // Replaces the marker with the cell behind it, which the remaining tests see in the same pass.
    // A second line break right after a first is therefore past its test and counts as a glyph.
    auto consume = [&] { glyph = GlyphAt(text, index += 2); };
    if (glyph == kLineBreakMarker) {
      consume();
      ++line;
      column = 0;
    }
    // The 25th cell finds column 24 and wraps. A text of exactly 24 cells wraps only at its empty
    // end, which fills no line.
    if (column >= kGlyphsPerLine) {
      ++line;
      column = 0;
    }
    if (glyph == kPictureOnlyMarker) {
      consume();
      page.pictureOnly = true;
    }
    if (glyph == kChoiceMarker) {
      consume();
      page.choice = true;
      ++line;
      column = 0;
    }
    if (glyph.empty())
      continue;
    // Lines passed over on the way here are added as unfilled.
    if (page.Lines() <= line)
      page.filled.resize(static_cast<size_t>(line) + 1, false);
    page.filled[static_cast<size_t>(line)] = true;
  }
  return page;
}
