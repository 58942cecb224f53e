/*
 * Checks that UTF-16 names become UTF-8, with a surrogate pair joined into one character and an
 * unpaired half refused.
 */
#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"

namespace {

TEST(MusicWideTextTest, WideNamesBecomeUtf8) {
  // D842 and DFB7 are the halves of U+20BB7: together they convert, alone they give nullopt.
  struct Case {
    std::u16string wide;
    std::optional<std::string> utf8;
  } cases[] = {
      {u"midi\\title.mid", "midi\\title.mid"},
      {u"midi\\曲ｶﾅ.mid", "midi\\曲ｶﾅ.mid"},
      {u"\u00e9\u20ac", "\u00e9\u20ac"},
      {u"\U00020BB7.mid", "\U00020BB7.mid"},
      {u"", ""},
      {std::u16string(1, u'\xD842') + u".mid", std::nullopt},
      {std::u16string(1, u'\xDFB7') + u".mid", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(WideToUtf8(c.wide.c_str()), c.utf8) << c.wide.size();
}

} // namespace
