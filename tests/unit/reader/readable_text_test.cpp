/*
 * Checks how a game view becomes plain UTF-8 text for a reader. Small builders make views of a
 * page or a choice, and a table pairs each view with the exact text expected, covering line
 * markers, choices, the title and damaged bytes. Two further tests tie the list of answers and the
 * conversion of a bare page to the same rules.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "reader/readable_text.h"
#include "support/sjis.h"

namespace {

// Takes the bytes as they are, unlike Choice, which converts from UTF-8, so a case can pass broken
// Shift JIS or a zero byte.
GameView Page(const std::string &cp932) {
  GameView view;
  view.inGame = true;
  view.text = cp932;
  return view;
}

GameView Choice(const std::string &question, const std::string &answers, int count) {
  GameView view = Page(Sjis(answers));
  view.choice = true;
  view.choiceCount = count;
  view.question = Sjis(question);
  return view;
}

std::string Repeated(const std::string &piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i)
    text += piece;
  return text;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Case {
  const char *name;
  GameView view;
  std::string readable;
};

class ReadableTextTest : public testing::TestWithParam<Case> {};

TEST_P(ReadableTextTest, IsThePageAsAReaderSeesIt) {
  EXPECT_EQ(ReadableText(GetParam().view), GetParam().readable);
}

// Exactly 24 glyphs, one full line: a glyph after it wraps without a line break in the result, and
// a marker right after it gives one break, not two.
const std::string kFull24 = "あいうえおかきくけこさしすせそたちつてとなにぬね";

// A choice numbers only as many lines as its count: with 2, the third line stays plain, and with
// -1 none is numbered. For \x85\x40 just the first byte is replaced, and \x40 survives as @. Of
// the escape sequence only the control byte goes, so [8m stays.
INSTANTIATE_TEST_SUITE_P(
    Pages, ReadableTextTest,
    testing::Values(
        Case{"line_breaks", Page(Sjis("あいう＊えお")), "あいう\nえお"},
        Case{"wraps_joined", Page(Sjis(kFull24 + "の＊次")), kFull24 + "の\n次"},
        Case{"break_after_a_full_line", Page(Sjis(kFull24 + "＊次")), kFull24 + "\n次"},
        Case{"picture_only_marker_dropped", Page(Sjis("＠")), ""},
        Case{"picture_only_marker_before_text", Page(Sjis("＠絵だけ")), "絵だけ"},
        Case{"choice_marker_ends_a_line", Page(Sjis("はい＊いいえ＾")), "はい\nいいえ"},
        // The window draws a marker right after another as a glyph.
        Case{"marker_after_a_marker", Page(Sjis("一＊＊二")), "一\n＊二"},
        Case{"blank_line_kept", Page(Sjis("一＊　＊二")), "一\n　\n二"},
        Case{"empty_page", Page(""), ""},
        Case{"choice_with_its_question",
             Choice("「何から回る？」", "金魚すくい＊りんごあめ＊射的＾", 3),
             "「何から回る？」\n1. 金魚すくい\n2. りんごあめ\n3. 射的"},
        Case{"choice_question_unknown", Choice("", "はい＊いいえ＾", 2), "1. はい\n2. いいえ"},
        Case{"choice_lines_after_the_answers", Choice("問い", "はい＊いいえ＊注＾", 2),
             "問い\n1. はい\n2. いいえ\n注"},
        Case{"choice_of_a_bad_count", Choice("", "はい＊いいえ＾", -1), "はい\nいいえ"},
        Case{"title", GameView{}, "はじめから\nつづきから\n終了"},
        Case{"longest_page", Page(Sjis(Repeated("あ", (kTextSize - 2) / 2)) + "a"),
             Repeated("あ", (kTextSize - 2) / 2) + "a"},
        Case{"invalid_shift_jis", Page(Sjis("あ") + "\xff" + Sjis("い") + "\x85\x40"),
             "あ\xEF\xBF\xBDい\xEF\xBF\xBD@"},
        Case{"lone_lead_byte_at_the_end", Page(Sjis("あ") + "\x82"), "あ\xEF\xBF\xBD"},
        Case{"control_bytes", Page("\x01\x1b[8m\x07\x7f" + Sjis("はじめ") + "\x0b"), "[8mはじめ"},
        Case{"text_ends_at_a_zero_byte", Page(Sjis("前") + std::string(1, '\0') + Sjis("後")),
             "前"}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

TEST(ReadableChoices, AreTheAnswersNumberedOrTheTitlesItems) {
  EXPECT_EQ(ReadableChoices(Choice("問い", "はい＊いいえ＊注＾", 2)),
            (std::vector<std::string>{"1. はい", "2. いいえ"}));
  EXPECT_EQ(ReadableChoices(GameView{}),
            (std::vector<std::string>{"はじめから", "つづきから", "終了"}));
  EXPECT_TRUE(ReadableChoices(Page(Sjis("はい＊いいえ"))).empty());
}

TEST(ReadablePage, IsAPageAloneAsReadableTextGivesIt) {
  const std::string page = Sjis("一＊二＾");
  EXPECT_EQ(ReadablePage(page), ReadableText(Page(page)));
}

} // namespace
