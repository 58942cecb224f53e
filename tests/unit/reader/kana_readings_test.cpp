/*
 * Checks that Japanese text is turned into the katakana it is read as, with punctuation, spaces
 * and line ends carried through. One KanaReadings is opened for the whole suite and shared by the
 * cases; if it cannot be opened, they are skipped with the reason given.
 */
#include <gtest/gtest.h>

#include "reader/kana_readings.h"

namespace {

struct Case {
  const char *name;
  const char *written;
  const char *read;
};

class KanaReadingsTest : public testing::TestWithParam<Case> {
protected:
  // release() hands the object to a raw pointer, so TearDownTestSuite has to delete it. On failure
  // the pointer is null, which delete accepts.
  static void SetUpTestSuite() { readings_ = KanaReadings::Open(why_).release(); }
  static void TearDownTestSuite() { delete readings_; }

  static KanaReadings *readings_;
  static std::string why_;
};

KanaReadings *KanaReadingsTest::readings_ = nullptr;
std::string KanaReadingsTest::why_;

// Through the MeCab and dictionary installed (scripts/install-deps.sh installs them).
TEST_P(KanaReadingsTest, GivesTheWordsAsTheyAreRead) {
  if (!readings_)
    GTEST_SKIP() << why_;
  EXPECT_EQ(readings_->Read(GetParam().written), GetParam().read);
}

// は and へ are read ワ and エ as particles but keep their usual sound inside a word, as in ハイシャ.
INSTANTIATE_TEST_SUITE_P(
    Words, KanaReadingsTest,
    testing::Values(Case{"summer_festival", "夏祭り", "ナツマツリ"},
                    Case{"goldfish_scooping", "金魚すくい", "キンギョスクイ"},
                    Case{"fireworks", "花火", "ハナビ"},
                    Case{"topic_particle_said_wa", "今日は花火", "キョウワハナビ"},
                    Case{"direction_particle_said_e", "海へ行く", "ウミエイク"},
                    Case{"ha_inside_a_word_kept", "歯医者", "ハイシャ"},
                    Case{"kana_and_punctuation_kept", "「……もしかして、ソウタくん？」",
                         "「……モシカシテ、ソウタクン？」"},
                    Case{"unknown_words_as_written", "ABCと123", "ABCト123"},
                    Case{"lines_kept", "夏祭り\n\n花火", "ナツマツリ\n\nハナビ"},
                    Case{"space_kept", "夏祭り　花火", "ナツマツリ　ハナビ"},
                    Case{"tab_as_a_space", "夏祭り\t花火", "ナツマツリ ハナビ"},
                    Case{"empty", "", ""}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
