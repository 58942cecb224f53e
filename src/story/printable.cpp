/*
 * Copies text byte by byte and writes control characters as backslash escapes; a backslash already
 * in the text is not doubled, so the result cannot be reliably turned back.
 */
#include "story/printable.h"

#include <cstdio>

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    // In UTF-8 these characters are 0xC2 and a second byte equal to the code point, which the
    // escape below prints and skips.
    const bool c1 = byte == 0xC2 && at + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
    char escaped[8];
    if (byte < 0x20 || byte == 0x7F)
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    else if (c1)
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(utf8[++at]));
    else {
      out += utf8[at];
      continue;
    }
    out += escaped;
  }
  return out;
}
