/*
 * Checks the conversions between UTF-8, CP932 and code points. The strict ones must undo each
 * other and return nothing for text they cannot convert, while the code point and lossy ones put
 * replacement characters in the place of bad bytes. Tables of byte strings drive the parameterised
 * tests, and a few single tests cover markers, characters without a conversion and zero bytes.
 */
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/quoted_text.h"

#include "platform/encoding.h"

namespace {

// The same text in both encodings. PrintTo lets a failure show the text in quotes instead of two
// pointers.
struct RoundTrip {
  const char *utf8;
  const char *cp932;
  friend void PrintTo(const RoundTrip &c, std::ostream *out) { *out << QuotedText(c.utf8); }
};

class EncodingRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(EncodingRoundTrip, BothWays) {
  const RoundTrip &c = GetParam();
  EXPECT_EQ(Utf8ToCp932(c.utf8), std::string(c.cp932));
  EXPECT_EQ(Cp932ToUtf8(c.cp932), std::string(c.utf8));
}

// Some characters have rivals: ⅰ has two codes in CP932, and the encoder must choose FA 40.
// Half-width katakana take one byte each, and the empty string must convert to an empty string,
// not to nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodingRoundTrip,
    testing::Values(RoundTrip{"終了しますか？",
                              "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
                    RoundTrip{"＊", "\x81\x96"}, RoundTrip{"＠", "\x81\x97"},
                    RoundTrip{"＾", "\x81\x4F"}, RoundTrip{"白３", "\x94\x92\x82\x52"},
                    RoundTrip{"bmp\\白３.bmp", "bmp\\\x94\x92\x82\x52.bmp"},
                    RoundTrip{"ｱｲｳﾞ", "\xB1\xB2\xB3\xDE"}, RoundTrip{"～", "\x81\x60"},
                    RoundTrip{"①", "\x87\x40"}, RoundTrip{"ⅰ", "\xFA\x40"}, RoundTrip{"", ""}),
    [](const testing::TestParamInfo<RoundTrip> &info) { return HexName(info.param.cp932); });

TEST(Encoding, MarkersAreFullWidthCodePoints) {
  // Each marker takes two bytes and becomes one code point; the backslash after them stays U+005C.
  EXPECT_EQ(Cp932ToCodePoints("\x81\x96\x81\x97\x81\x4F\\A"),
            (std::u32string{0xFF0A, 0xFF20, 0xFF3E, U'\\', U'A'}));
}

TEST(Encoding, CharactersOutsideCp932HaveNoConversion) {
  EXPECT_EQ(Utf8ToCp932("€"), std::nullopt);
  // The byte FF cannot occur in UTF-8, so this input is malformed rather than merely outside
  // CP932.
  EXPECT_EQ(Utf8ToCp932("\xFF"), std::nullopt);
}

struct Invalid {
  std::string cp932;
  std::u32string points;
  friend void PrintTo(const Invalid &c, std::ostream *out) { *out << QuotedText(c.cp932); }
};

class EncodingInvalid : public testing::TestWithParam<Invalid> {};

// A byte that starts no character becomes U+FFFD and the next byte is read afresh.
TEST_P(EncodingInvalid, BecomesReplacementCharacters) {
  const Invalid &c = GetParam();
  EXPECT_EQ(Cp932ToUtf8(c.cp932), std::nullopt);
  EXPECT_EQ(Cp932ToCodePoints(c.cp932), c.points);
  EXPECT_FALSE(Cp932ToUtf8Lossy(c.cp932).empty());
}

// In 81 20 the second byte cannot complete a character, so 81 alone is replaced and the space is
// kept. The literal is split before B because B would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Bytes, EncodingInvalid,
                         testing::Values(Invalid{"\x81", U"\uFFFD"},
                                         Invalid{"\x82\xA0\x82", U"あ\uFFFD"},
                                         Invalid{"\x81\x20", U"\uFFFD "},
                                         Invalid{"A\xFF"
                                                 "B",
                                                 U"A\uFFFDB"},
                                         Invalid{"\xFD\xFE\xFF", U"\uFFFD\uFFFD\uFFFD"}),
                         [](const testing::TestParamInfo<Invalid> &info) {
                           // Test names may hold just letters, digits and underscores, so the
                           // bytes are spelled in hex.
                           return HexName(info.param.cp932);
                         });

TEST(Encoding, ZeroBytesAreKept) {
  // The length is given because a string built from the literal alone would stop at the zero.
  EXPECT_EQ(Cp932ToCodePoints(std::string("A\0B", 3)), (std::u32string{U'A', 0, U'B'}));
}

} // namespace
