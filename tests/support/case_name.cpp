/*
 * Turns free text or bytes into names gtest accepts: letters, digits and underscores, never empty.
 * Both functions append piece by piece and finish in Bounded, whose cut at 48 can make two long
 * names equal, which gtest refuses within one suite.
 */
#include "support/case_name.h"

#include <cctype>

namespace {

constexpr std::size_t kLongest = 48;

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void AppendHex(std::string &name, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  name += kHex[byte >> 4];
  name += kHex[byte & 0xF];
}

std::string Bounded(std::string name) {
  if (name.size() > kLongest)
    name.resize(kLongest);
  return name.empty() ? "Empty" : name;
}

} // namespace

std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      // Only two numbers in a row need the mark: "1 2" gives 1_2, while "a 30" gives A30.
      if (wordStart && !name.empty() && IsDigit(name.back()) && IsDigit(c))
        name += '_';
      name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
      wordStart = false;
    } else if (c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]) && wordStart) {
      // A dash inside a word is no sign: "3-5" gives 3_5, but "-5" gives Minus5.
      name += "Minus";
      wordStart = false;
    } else if (c >= 0x80) {
      AppendHex(name, c);
      wordStart = true;
    } else {
      wordStart = true;
    }
  }
  return Bounded(name);
}

std::string HexName(std::string_view bytes) {
  std::string name;
  for (const char byte : bytes)
    AppendHex(name, static_cast<unsigned char>(byte));
  return Bounded(name);
}
