/*
 * Runs the page walk and marks each line that receives a glyph; lines passed over without one stay
 * false in the table.
 */
#include "checker/page_layout.h"

#include "story/page_walk.h"

PageLayout LayOutPage(std::string_view text) {
  PageLayout page;
  const PageMarks marks = WalkPage(text, [&](const PageGlyph &glyph) {
    if (page.Lines() <= glyph.line)
      page.filled.resize(static_cast<size_t>(glyph.line) + 1, false);
    page.filled[static_cast<size_t>(glyph.line)] = true;
  });
  page.choice = marks.choice;
  page.pictureOnly = marks.pictureOnly;
  return page;
}
