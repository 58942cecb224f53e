/*
 * Tells the encoding by trial: a byte order mark settles on UTF-8, plain ASCII or bytes that fail
 * as UTF-8 count as Shift-JIS, and the rest is tried as CP932 to separate the ambiguous from the
 * certain.
 */
#include "checker/scenario_encoding.h"

#include <iconv.h>

#include <cerrno>

#include <algorithm>
#include <vector>

#include "platform/encoding.h"

namespace {

bool IsUtf8(std::string_view bytes) {
  iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1))
    return false;
  std::vector<char> output(4096);
  // iconv only reads its input.
  char *in = const_cast<char *>(bytes.data());
  size_t inLeft = bytes.size();
  bool valid = true;
  while (inLeft > 0 && valid) {
    char *out = output.data();
    size_t outLeft = output.size();
    // E2BIG means only that the output buffer is full, so the loop goes on; the output itself is
    // discarded, as validity is all that matters.
    valid =
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) || errno == E2BIG;
  }
  iconv_close(converter);
  return valid;
}

} // namespace

ScenarioEncoding DetectScenarioEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF"))
    return ScenarioEncoding::Utf8;
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii || !IsUtf8(bytes))
    return ScenarioEncoding::ShiftJis;
  return Cp932ToUtf8(std::string(bytes)) ? ScenarioEncoding::Utf8OrShiftJis
                                         : ScenarioEncoding::Utf8;
}
