/*
 * Checks which font file a face name leads to: three spellings of the Windows Gothic name give
 * IPAPGothic, and names without Japanese still give a face that has it. The second check opens the
 * matched file with FreeType itself instead of relying on the matcher.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi/font_matching.h"
#include "support/case_name.h"

namespace {

bool HasHiragana(const FontFile &file) {
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0)
    return false;
  // The glyph lookup needs an opened face, so it comes second; index 0 means the font has no glyph
  // for あ.
  bool has = FT_New_Face(library, file.path.c_str(), file.index, &face) == 0 &&
             FT_Get_Char_Index(face, 0x3042) != 0;
  // Frees the face along with the library, so the face needs no call of its own.
  FT_Done_FreeType(library);
  return has;
}

struct Spelling {
  const char *name;
  const char *face;
};

class WindowsGothicName : public testing::TestWithParam<Spelling> {};

TEST_P(WindowsGothicName, PrefersIpaPGothic) {
  std::optional<FontFile> file = MatchFontFile(GetParam().face);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->family, "IPAPGothic");
}

INSTANTIATE_TEST_SUITE_P(Spellings, WindowsGothicName,
                         testing::Values(Spelling{"FullWidth", "ＭＳ　Ｐゴシック"},
                                         Spelling{"FullWidthAsciiSpace", "ＭＳ Ｐゴシック"},
                                         Spelling{"Latin", "MS PGothic"}),
                         NameBy(&Spelling::name));

class OtherName : public testing::TestWithParam<const char *> {};

// Names of faces without Japanese, or of none at all, still give a Japanese face.
TEST_P(OtherName, GivesAFaceWithJapanese) {
  std::optional<FontFile> file = MatchFontFile(GetParam());
  ASSERT_TRUE(file);
  EXPECT_TRUE(HasHiragana(*file)) << file->path;
}

INSTANTIATE_TEST_SUITE_P(
    Names, OtherName, testing::Values("DejaVu Sans", "No Such Font Anywhere", "", "\xEF\xBF\xBD"),
    [](const testing::TestParamInfo<const char *> &info) { return CaseName(info.param); });

} // namespace
