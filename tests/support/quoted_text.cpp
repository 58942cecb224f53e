/*
 * Turns arbitrary bytes into one quoted line. QuotedText walks the input from the front, copying
 * multi-byte UTF-8 characters whole and sending every other byte through Escaped, so each step
 * removes at least one byte.
 */
#include "support/quoted_text.h"

#include <cstdio>

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character that starts `rest`, or 0 when no character does.
size_t Utf8Length(std::string_view rest) {
  auto lead = static_cast<unsigned char>(rest[0]);
  // ASCII also gives 0 and is left to Escaped. Bytes 0xC0, 0xC1 and 0xF5 upwards cannot start a
  // UTF-8 character.
  size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || rest.size() < length)
    return 0;
  for (size_t i = 1; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(rest[i])))
      return 0;
  return length;
}

std::string Escaped(unsigned char byte) {
  switch (byte) {
  case '\n':
    return "\\n";
  case '\r':
    return "\\r";
  case '\t':
    return "\\t";
  case '"':
    return "\\\"";
  case '\\':
    return "\\\\";
  default:
    break;
  }
  if (byte >= 0x20 && byte < 0x7F)
    return std::string(1, static_cast<char>(byte));
  // Four characters, such as `\x81`, and the closing zero.
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  return hex;
}

} // namespace

std::string QuotedText(std::string_view bytes) {
  std::string quoted = "\"";
  while (!bytes.empty()) {
    size_t length = Utf8Length(bytes);
    if (length > 0) {
      quoted += bytes.substr(0, length);
      bytes.remove_prefix(length);
    } else {
      quoted += Escaped(static_cast<unsigned char>(bytes[0]));
      bytes.remove_prefix(1);
    }
  }
  return quoted + "\"";
}
