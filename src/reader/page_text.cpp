/*
 * Sorts the glyphs WalkPage hands over: by window line, by count, or by the piece they belong to.
 */
#include "reader/page_text.h"

#include "story/page_walk.h"

std::vector<std::string> PageLines(const std::string &text) {
  std::vector<std::string> lines(1);
  WalkPage(text, [&](const PageGlyph &glyph) {
    // A line number may jump; the lines passed over stay as empty strings.
    if (lines.size() <= static_cast<size_t>(glyph.line))
      lines.resize(static_cast<size_t>(glyph.line) + 1);
    lines[static_cast<size_t>(glyph.line)] += glyph.bytes;
  });
  return lines;
}

int GlyphCount(const std::string &text) {
  int count = 0;
  WalkPage(text, [&](const PageGlyph &) { ++count; });
  return count;
}

std::string AnswerText(const std::string &text, int answer) {
  std::string taken;
  WalkPage(text, [&](const PageGlyph &glyph) {
    // Answers count from 1, pieces from 0: answer 2 gathers piece 1.
    if (glyph.piece == answer - 1)
      taken += glyph.bytes;
  });
  return taken.empty() ? text : "\x81\xa8" + taken; // "→"
}
