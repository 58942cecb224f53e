/*
 * Lays a page out on the message window's grid, hands each glyph with its place to a callback and
 * returns which markers were met. The steps mirror LayoutMessageText, so the order of the tests
 * has to change in both together.
 */
#include "story/page_walk.h"

#include "scenario/message_text.h"

namespace {

constexpr std::string_view kLineBreakMarker = "\x81\x96";   // ＊
constexpr std::string_view kPictureOnlyMarker = "\x81\x97"; // ＠
constexpr std::string_view kChoiceMarker = "\x81\x4F";      // ＾

// At most two bytes: empty at the end, one byte just before it.
std::string_view GlyphAt(std::string_view text, size_t index) {
  return index < text.size() ? text.substr(index, 2) : std::string_view();
}

} // namespace

PageMarks WalkPage(std::string_view text, const std::function<void(const PageGlyph &)> &glyph) {
  text = text.substr(0, text.find('\0'));
  PageMarks marks;
  int column = 0;
  int line = 0;
  int piece = 0;
  for (size_t index = 0; index <= text.size(); index += 2, ++column) {
    std::string_view cell = GlyphAt(text, index);
    // Moves index and cell together, so the later tests of this step see the glyph after the
    // marker.
    auto consume = [&] { cell = GlyphAt(text, index += 2); };
    if (cell == kLineBreakMarker) {
      consume();
      ++line;
      ++piece;
      column = 0;
    }
    if (column >= kGlyphsPerLine) {
      ++line;
      column = 0;
    }
    if (cell == kPictureOnlyMarker) {
      consume();
      marks.pictureOnly = true;
    }
    if (cell == kChoiceMarker) {
      consume();
      marks.choice = true;
      ++line;
      ++piece;
      column = 0;
    }
    if (!cell.empty())
      glyph({cell, line, piece, column});
  }
  return marks;
}
