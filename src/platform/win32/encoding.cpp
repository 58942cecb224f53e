/*
 * Converts text between CP932 and UTF-8 through iconv, and breaks text into Unicode code points.
 * The conversions share two static converters, one for each direction, built on first use and
 * reset at the start of each call. The strict ones give nothing at the first bad sequence, while
 * the lossy one puts U+FFFD there and goes on; Cp932ToCodePoints builds on the lossy one.
 */
#include "platform/encoding.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One converter per direction, kept for the whole run: iconv_open is not cheap.
class Converter {
public:
  Converter(const char *to, const char *from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1))
      iconv_close(handle_);
  }
  Converter(const Converter &) = delete;
  Converter &operator=(const Converter &) = delete;

  // Converts the whole input; on an invalid sequence either stops (nothing) or, when
  // `replacement` is given, emits it and skips one byte.
  std::optional<std::string> Convert(const std::string &input, const char *replacement) {
    // When iconv_open failed, each call gives nothing, which Cp932ToUtf8Lossy turns into an empty
    // string.
    if (handle_ == reinterpret_cast<iconv_t>(-1))
      return std::nullopt;
    // An earlier call may have stopped in mid-input, so the shared handle goes back to its initial
    // state.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    char *in = const_cast<char *>(input.data());
    size_t inLeft = input.size();
    char buffer[16384];
    while (inLeft > 0) {
      char *out = buffer;
      size_t outLeft = sizeof buffer;
      size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
      // Appended before the result is looked at: even a failing call has converted everything up
      // to the trouble.
      output.append(buffer, out - buffer);
      if (result != static_cast<size_t>(-1))
        continue;
      // Only the buffer is full; `in` has moved on, and the next round starts with an empty
      // buffer.
      if (errno == E2BIG)
        continue;
      // An invalid sequence and one cut off at the end of the input both come here.
      if (!replacement)
        return std::nullopt;
      output += replacement;
      ++in;
      --inLeft;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
  }

private:
  iconv_t handle_;
};

Converter &FromCp932() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

Converter &ToCp932() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

} // namespace

std::optional<std::string> Cp932ToUtf8(const std::string &cp932) {
  return FromCp932().Convert(cp932, nullptr);
}

std::string Cp932ToUtf8Lossy(const std::string &cp932) {
  return FromCp932().Convert(cp932, "\xEF\xBF\xBD").value_or(std::string());
}

std::optional<std::string> Utf8ToCp932(const std::string &utf8) {
  return ToCp932().Convert(utf8, nullptr);
}

std::u32string Cp932ToCodePoints(const std::string &cp932) {
  std::string utf8 = Cp932ToUtf8Lossy(cp932);
  std::u32string points;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    // The lead byte alone decides the length, as iconv's output is well formed. E3 81 82 has
    // length 3 and mask 0x0F, so the point grows from 3 to 0xC1 to 0x3042.
    int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      point = (point << 6) | (utf8[i + k] & 0x3F);
    points += point;
    i += length;
  }
  return points;
}

std::optional<std::u32string> Utf8ToCodePoints(const std::string &utf8) {
  std::u32string points;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = utf8[i];
    // Length 0 marks a byte that cannot start a character, such as a stray continuation byte 0x80
    // to 0xBF.
    const size_t length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    if (length == 0 || i + length > utf8.size())
      return std::nullopt;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = utf8[i + k];
      if ((next & 0xC0) != 0x80)
        return std::nullopt;
      point = (point << 6) | (next & 0x3F);
    }
    // The smallest point that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong; surrogates are refused too.
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      return std::nullopt;
    points += point;
    i += length;
  }
  return points;
}
