/*
 * Converts UTF-16 to UTF-8 and code points to UTF-16, joining and splitting surrogate pairs.
 */
#include "platform/win32/wide_text.h"

namespace {

// `extra` is the number of bytes after the lead byte, each carrying six bits. U+3042 has two: E3,
// then 81 and 82.
void AppendUtf8(std::string &out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
    return;
  }
  int extra = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
  static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLead[extra] | (point >> (6 * extra)));
  for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | ((point >> shift) & 0x3F));
}

bool IsHigh(char16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLow(char16_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

std::optional<std::string> WideToUtf8(const WCHAR *wide) {
  std::string out;
  for (; *wide != 0; ++wide) {
    char32_t point = *wide;
    // Reading wide[1] stays within the text: wide[0] is not the closing zero, so at least that
    // zero follows.
    if (IsHigh(wide[0]) && IsLow(wide[1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; CodePointsToUtf16 does the
      // reverse.
      point = 0x10000 + ((point - 0xD800) << 10) + (wide[1] - 0xDC00);
      ++wide;
    } else if (IsHigh(wide[0]) || IsLow(wide[0])) {
      return std::nullopt;
    }
    AppendUtf8(out, point);
  }
  return out;
}

std::u16string CodePointsToUtf16(const std::u32string &points) {
  std::u16string units;
  for (char32_t point : points) {
    if (point >= 0x10000) {
      point -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (point >> 10));
      units += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    } else {
      units += static_cast<char16_t>(point);
    }
  }
  return units;
}
