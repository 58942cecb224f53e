/*
 * Converts test texts between UTF-8 and Shift-JIS; Sjis throws when a text cannot be converted.
 */
#include "support/sjis.h"

#include <stdexcept>

#include "platform/encoding.h"

std::string Sjis(const std::string &utf8) {
  auto converted = Utf8ToCp932(utf8);
  if (!converted)
    throw std::invalid_argument("not representable in Shift-JIS: " + utf8);
  return *converted;
}

std::string Utf8(const std::string &sjis) {
  return Cp932ToUtf8Lossy(sjis);
}
