// Single-byte characters in a page's text: the layout takes two bytes a cell whatever
// the characters are, so they share cells or shift every later pairing by one byte.
#pragma once

#include <string>
#include <string_view>

struct SingleByteUse {
  std::string characters; // the single-byte characters, in order
  bool shifted = false;   // some double-byte character, or the end, falls out of pairing
};

SingleByteUse FindSingleByteCharacters(std::string_view text);
