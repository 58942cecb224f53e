/*
 * Drives a Reader and a VoiceCues together and checks which utterances come out after each frame,
 * key press or pointer move. The fixture first lets the reader take the view or the input and then
 * asks the cues what is new, so an expected list holds only what changed since the previous call,
 * and an empty one means silence. Both objects keep their state through a test, which makes the
 * order of the calls part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "reader/settings_screen.h"
#include "reader/voice_cues.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "unit/reader/fake_settings.h"

namespace {

// The text goes in as Shift-JIS while the cues are expected in UTF-8. The record index is what
// tells two pages with the same words apart.
GameView Page(int record, const std::string &utf8) {
  GameView view;
  view.inGame = true;
  view.recordIndex = record;
  view.text = Sjis(utf8);
  return view;
}

// `under` is the answer below the pointer, counted from 1, with 0 for none: Choice(2, 2) has the
// pointer on 花火.
GameView Choice(int record, int under = 0) {
  GameView view = Page(record, "金魚すくい＊花火＾");
  view.choice = true;
  view.choiceCount = 2;
  view.selectedChoice = under;
  return view;
}

class VoiceCuesTest : public testing::Test {
protected:
  std::vector<Utterance> Frame(const GameView &view) {
    reader.FrameEnded(view, now);
    // Frames come 16 ticks apart, at 1000, 1016 and so on. Press leaves the clock alone, so a key
    // is handled at the time the next frame will get.
    now += 16;
    return cues.NewCues(reader);
  }
  std::vector<Utterance> Press(ReaderInput input) {
    reader.Handle(input, 0, now);
    return cues.NewCues(reader);
  }

  Reader reader;
  VoiceCues cues{"ヘルプ"};
  uint32_t now = 1000;
};

using Said = std::vector<Utterance>;

TEST_F(VoiceCuesTest, EachPageOnceAsItAppearsTheTitleWithItsItems) {
  EXPECT_EQ(Frame(GameView{}), (Said{{"はじめから\nつづきから\n終了", true}}));
  EXPECT_EQ(Frame(GameView{}), Said{});
  EXPECT_EQ(Frame(Page(1, "夏祭り＊花火")), (Said{{"夏祭り\n花火", true}}));
  EXPECT_EQ(Frame(Page(1, "夏祭り＊花火")), Said{});
  EXPECT_EQ(Frame(Page(2, "夏祭り＊花火")), (Said{{"夏祭り\n花火", true}}))
      << "the same words on another page";
  // Again is static and needs only the reader, so it can repeat a page that the cues have already
  // given.
  EXPECT_EQ(VoiceCues::Again(reader), (Utterance{"夏祭り\n花火", true}));
}

TEST_F(VoiceCuesTest, AChoiceItsQuestionThenEachAnswerTheHighlightMovesOnto) {
  Frame(Page(1, "「何から回る？」"));
  // The question is the text of the page before, record 1, as the choice's own text holds only the
  // answers.
  EXPECT_EQ(Frame(Choice(2)), (Said{{"「何から回る？」\n選択肢 2", true}}));
  // No answer is highlighted at first, so Down reaches the first one. The third Down wraps from
  // answer 2 back to 1.
  EXPECT_EQ(Press(ReaderInput::Down), (Said{{"1. 金魚すくい", true}}));
  EXPECT_EQ(Press(ReaderInput::Down), (Said{{"2. 花火", true}}));
  EXPECT_EQ(Frame(Choice(2)), Said{});
  EXPECT_EQ(Press(ReaderInput::Down), (Said{{"1. 金魚すくい", true}}));
  EXPECT_EQ(VoiceCues::Again(reader).text, "「何から回る？」\n1. 金魚すくい\n2. 花火");
}

TEST_F(VoiceCuesTest, TheAnswerUnderThePointerWhenTheArrowsPickedNone) {
  // This frame uses up the cue of the choice itself, so that the next one holds the answer alone.
  Frame(Choice(2));
  EXPECT_EQ(Frame(Choice(2, 2)), (Said{{"2. 花火", true}}));
  EXPECT_EQ(Frame(Choice(2, 2)), Said{});
}

TEST_F(VoiceCuesTest, TheBacklogsPagesAsItsScrollingOrThePointerReachesThem) {
  for (int record = 1; record <= 20; ++record)
    Frame(Page(record, "ページ" + std::to_string(record)));
  EXPECT_EQ(Press(ReaderInput::PageUp), (Said{{"バックログ\nページ20", true}}));
  EXPECT_EQ(Press(ReaderInput::Up), (Said{{"ページ19", true}}))
      << "the lowest row blank, the page above it";
  EXPECT_EQ(Press(ReaderInput::Up), Said{}) << "onto its line";
  EXPECT_EQ(Press(ReaderInput::Up), (Said{{"ページ18", true}}));
  // Pages and blank lines alternate here: with page 11 on row 0, page 12 is on row 2 and page 18
  // on row 14.
  EXPECT_EQ(cues.PointedAt(reader, 0), (Utterance{"ページ11", true})) << "the top row";
  EXPECT_EQ(cues.PointedAt(reader, 1), std::nullopt) << "the blank line after it";
  // Passing over the blank row does not forget the page last pointed at, so returning to row 0
  // stays silent.
  EXPECT_EQ(cues.PointedAt(reader, 0), std::nullopt) << "the same page";
  EXPECT_EQ(cues.PointedAt(reader, 2), (Utterance{"ページ12", true}));
  Press(ReaderInput::Escape);
  EXPECT_EQ(Frame(Page(20, "ページ20")), Said{}) << "back on the page read";
}

TEST_F(VoiceCuesTest, TheHelpAsItOpensAndNoticesAfterWhatIsBeingSaid) {
  Frame(Page(1, "夏祭り"));
  EXPECT_EQ(Press(ReaderInput::HelpKey), (Said{{"ヘルプ", true}}));
  EXPECT_EQ(Press(ReaderInput::OtherKey), Said{}) << "closing it";
  reader.Notify("保存しました", now);
  // The flag is false for a notice, unlike the pages, answers and screens in these tests.
  EXPECT_EQ(cues.NewCues(reader), (Said{{"保存しました", false}}));
  EXPECT_EQ(cues.NewCues(reader), Said{});
}

TEST_F(VoiceCuesTest, TheSettingsScreenNamedAsItOpensThenEachRowTheFocusReaches) {
  FakeAccess access;
  reader.AllowSettings(access);
  Frame(Page(1, "夏祭り"));
  reader.SettingsKey();
  const SettingsScreen &screen = *reader.SettingsShown();
  EXPECT_EQ(cues.NewCues(reader), (Said{{"設定\n" + screen.FocusedText(), true}}));
  EXPECT_EQ(cues.NewCues(reader), Said{});
  // A copy, since `screen` is a reference and its text follows the focus when Down moves it.
  const std::string top = screen.FocusedText();
  const Said moved = Press(ReaderInput::Down);
  EXPECT_NE(screen.FocusedText(), top);
  EXPECT_EQ(moved, (Said{{screen.FocusedText(), true}}));
  EXPECT_EQ(cues.NewCues(reader), Said{});
  reader.SettingsKey();
  Press(ReaderInput::Escape);
  EXPECT_EQ(cues.NewCues(reader), Said{}) << "back on the page said";
}

TEST_F(VoiceCuesTest, TheSlotScreenItsModeThenEachSlotChosenWithItsDateAndFirstLine) {
  TempDir dir;
  SetGameDirectory(dir.path());
  // The second slot alone gets files, so the first is said as 空き. The info file holds the date on
  // one line and the Shift-JIS first line of the page on the next.
  dir.Write("save/slots/slot-02.txt", "3 0 bmp\\a.bmp E E midi\\b.mid 0");
  dir.Write("save/slots/slot-02.info", "2027/01/02 17:05\n" + Sjis("「やっぱり！") + "\n");
  SlotScreen screen;
  EXPECT_EQ(cues.SlotCue(screen), std::nullopt);
  screen.Open(SlotScreenMode::Load, 0);
  const std::string first = screen.SelectedCell()->label;
  EXPECT_EQ(cues.SlotCue(screen), (Utterance{"読込\n" + first + "\n空き", true}));
  EXPECT_EQ(cues.SlotCue(screen), std::nullopt);
  screen.Go(SlotScreen::Move::Right);
  const std::string second = screen.SelectedCell()->label;
  EXPECT_EQ(cues.SlotCue(screen), (Utterance{second + "\n2027/01/02 17:05\n「やっぱり！", true}));
  screen.Close();
  EXPECT_EQ(cues.SlotCue(screen), std::nullopt);
  // Opening the screen again names the mode and the slot once more, although this slot was already
  // said before.
  screen.Open(SlotScreenMode::Save, 0);
  EXPECT_EQ(cues.SlotCue(screen), (Utterance{"保存\n" + first + "\n空き", true}));
}

} // namespace
