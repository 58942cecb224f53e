/*
 * Works out which names a directory entry may stand for by undoing the ways its bytes could have
 * been misread. MeaningsOf tries the name as UTF-8, then as raw CP932, then turns its characters
 * back into code page 437 and 1252 bytes and reads those as CP932. The two page tables are built
 * once, on first use. Readings that fail are left out, so an entry can have several meanings or
 * none.
 */
#include "platform/win32/entry_names.h"

#include <algorithm>
#include <iconv.h>
#include <optional>
#include <unordered_map>

#include "platform/encoding.h"

namespace {

bool IsAscii(const std::string &text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Which byte of a single-byte code page each of its upper characters came from.
using ByteOf = std::unordered_map<char32_t, unsigned char>;

// Bytes the page does not define get no entry. If iconv lacks the page the table is empty, and
// BytesIn then fails for any name beyond ASCII.
ByteOf UpperHalfOf(const char *page) {
  ByteOf table;
  iconv_t converter = iconv_open("UTF-32LE", page);
  if (converter == reinterpret_cast<iconv_t>(-1))
    return table;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char *inPointer = &in, *outPointer = reinterpret_cast<char *>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // Naming the byte order keeps iconv from writing a byte order mark, so one character fills the
    // four bytes, lowest first.
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<size_t>(-1))
      table[out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24] =
          static_cast<unsigned char>(byte);
  }
  iconv_close(converter);
  return table;
}

const ByteOf &Cp437() {
  static const ByteOf table = UpperHalfOf("CP437");
  return table;
}

// Code page 1252 leaves five bytes undefined; unpackers pass them through as the C1
// controls of the same number, as Latin-1 does.
const ByteOf &Cp1252() {
  static const ByteOf table = [] {
    ByteOf bytes = UpperHalfOf("CP1252");
    // Byte 0x81, for one, has no character in the page, so U+0081 is mapped back to 0x81.
    for (char32_t point = 0x80; point <= 0xFF; ++point)
      if (std::none_of(bytes.begin(), bytes.end(),
                       [point](const auto &entry) { return entry.second == point; }))
        bytes.emplace(point, static_cast<unsigned char>(point));
    return bytes;
  }();
  return table;
}

// The bytes a name in `page` was made of, read back from its characters.
std::optional<std::string> BytesIn(const std::u32string &points, const ByteOf &page) {
  std::string bytes;
  for (char32_t point : points) {
    if (point < 0x80) {
      bytes += static_cast<char>(point);
      continue;
    }
    // One character outside the page proves that the name was not misread through it, so the whole
    // reading is dropped.
    const auto found = page.find(point);
    if (found == page.end())
      return std::nullopt;
    bytes += static_cast<char>(found->second);
  }
  return bytes;
}

// With page 437, "éá" goes back to the bytes 82 A0, which are "あ" in CP932. Bytes that are not
// valid CP932 add no meaning.
void AddMojibake(const std::u32string &points, const ByteOf &page, EntrySpelling spelling,
                 std::vector<EntryMeaning> &meanings) {
  const std::optional<std::string> bytes = BytesIn(points, page);
  if (!bytes)
    return;
  if (std::optional<std::string> utf8 = Cp932ToUtf8(*bytes))
    meanings.push_back({std::move(*utf8), spelling});
}

} // namespace

std::vector<EntryMeaning> MeaningsOf(const std::string &entryName) {
  std::vector<EntryMeaning> meanings;
  const std::optional<std::u32string> points = Utf8ToCodePoints(entryName);
  if (points)
    meanings.push_back({entryName, EntrySpelling::Utf8});
  // ASCII reads alike in all the spellings, so further readings would only repeat the first.
  if (IsAscii(entryName))
    return meanings;
  // Tried even when the name is valid UTF-8, because the same bytes can be valid in both;
  // `spelling` lets the two be ranked.
  if (std::optional<std::string> utf8 = Cp932ToUtf8(entryName))
    meanings.push_back({std::move(*utf8), EntrySpelling::RawCp932});
  if (points) {
    AddMojibake(*points, Cp437(), EntrySpelling::Cp437Mojibake, meanings);
    AddMojibake(*points, Cp1252(), EntrySpelling::Cp1252Mojibake, meanings);
  }
  return meanings;
}

std::string FoldedName(const std::string &utf8) {
  std::string folded = utf8;
  // Folding byte by byte is sound only in UTF-8, where bytes of longer characters are all 0x80 or
  // above. In CP932 a second byte can equal an ASCII letter.
  for (char &c : folded)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return folded;
}
