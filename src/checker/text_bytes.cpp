/*
 * Walks the text up to its first zero byte, collecting single bytes and noting any odd offset.
 */
#include "checker/text_bytes.h"

namespace {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace

SingleByteUse FindSingleByteCharacters(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  SingleByteUse use;
  size_t at = 0;
  while (at < text.size()) {
    if (IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) {
      // After one single byte a pair starts at 1, so it is shifted; after two, at 2, it is not.
      use.shifted = use.shifted || at % 2 == 1;
      at += 2;
    } else {
      use.characters += text[at];
      ++at;
    }
  }
  use.shifted = use.shifted || text.size() % 2 == 1;
  return use;
}
