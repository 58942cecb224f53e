// What the game's text walk makes of a page: its markers and how many lines it fills.
#pragma once

#include <string_view>
#include <vector>

// The message window holds this many lines: the first at y 441, then one every 26
// pixels, 25 high, above the window's bottom at y 575.
constexpr int kMessageWindowLines = 5;

struct PageLayout {
  bool choice = false;      // a choice marker was consumed
  bool pictureOnly = false; // a picture-only marker was consumed
  // Whether each line holds a glyph, up to the last that does; none for an empty page.
  std::vector<bool> filled;

  int Lines() const { return static_cast<int>(filled.size()); }
};

// The page as the game's walk lays it out (story/page_walk.h).
PageLayout LayOutPage(std::string_view text);
