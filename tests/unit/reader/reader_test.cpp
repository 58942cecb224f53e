#include <gtest/gtest.h>

#include "reader/reader.h"
#include "reader/targets.h"
#include "support/sjis.h"

namespace {

GameView Page(int record, const std::string &utf8, bool choice = false) {
  GameView view;
  view.inGame = true;
  view.scenarioIndex = 0;
  view.recordIndex = record;
  view.text = Sjis(utf8);
  view.choice = choice;
  view.mouseX = 100;
  view.mouseY = 100;
  return view;
}

// A page of two answers; `under` the one under the pointer, 0 for none.
GameView Choice(int record, int under = 0) {
  GameView view = Page(record, "はい＊いいえ＾", true);
  view.choiceCount = 2;
  view.selectedChoice = under;
  if (under) {
    const Target target = *AnswerTarget(view, under);
    view.mouseX = target.x;
    view.mouseY = target.y;
  }
  return view;
}

class ReaderTest : public ::testing::Test {
protected:
  ReaderAnswer Do(ReaderInput input, int key = 0) { return reader.Handle(input, key, now).answer; }
  // A frame at `now`, the game reading its keys first as a play frame does.
  bool Frame(const GameView &view) {
    const bool enter = reader.EnterDown(now);
    reader.FrameEnded(view, now);
    now += 16;
    return enter;
  }
  Reader reader;
  uint32_t now = 1000;
};

TEST_F(ReaderTest, EscapeAndTheCloseButtonAskInAGameOnly) {
  GameView title;
  reader.FrameEnded(title, now);
  EXPECT_EQ(Do(ReaderInput::Escape), ReaderAnswer::Take);
  EXPECT_EQ(Do(ReaderInput::Close), ReaderAnswer::Pass);
  reader.FrameEnded(Page(1, "あ"), now);
  EXPECT_EQ(Do(ReaderInput::Escape), ReaderAnswer::AskLeave);
  EXPECT_EQ(Do(ReaderInput::Close), ReaderAnswer::AskLeave);
  EXPECT_EQ(Do(ReaderInput::Click), ReaderAnswer::Pass);
  EXPECT_EQ(Do(ReaderInput::RightClick), ReaderAnswer::Pass);
}

TEST_F(ReaderTest, PageKeysTurnOnlyInAGame) {
  EXPECT_EQ(Do(ReaderInput::Enter, 40), ReaderAnswer::Take);
  EXPECT_FALSE(Frame(GameView{}));
  Frame(Page(1, "あ"));
  for (ReaderInput key :
       {ReaderInput::Enter, ReaderInput::Space, ReaderInput::PageDown, ReaderInput::Down}) {
    Do(key, 7);
    Do(ReaderInput::KeyUp, 7);
    EXPECT_TRUE(Frame(Page(1, "あ")));
    EXPECT_FALSE(Frame(Page(1, "あ")));
  }
  Do(ReaderInput::WheelDown);
  EXPECT_TRUE(Frame(Page(1, "あ")));
}

// The page a transition brings is not turned unseen by a press made during it.
TEST_F(ReaderTest, APressOrANotchDuringATransitionTurnsNothing) {
  GameView wiping = Page(2, "い");
  wiping.stage = 1;
  Frame(wiping);
  Do(ReaderInput::Space, 3);
  Do(ReaderInput::KeyUp, 3);
  Do(ReaderInput::WheelDown);
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(Frame(Page(2, "い")));
}

TEST_F(ReaderTest, TheBacklogHoldsTheGameScrollsAndCloses) {
  Do(ReaderInput::WheelUp);
  EXPECT_FALSE(reader.Holds()) << "nothing read yet";
  for (int record = 1; record <= 30; ++record)
    Frame(Page(record, "あ＊い"));
  EXPECT_EQ(reader.PagesRead().Pages().size(), 30u);
  Do(ReaderInput::Enter, 1);
  Do(ReaderInput::PageUp);
  ASSERT_EQ(reader.Covering(), Cover::Backlog);
  EXPECT_TRUE(reader.Holds());
  EXPECT_FALSE(reader.EnterDown(now)) << "no key reaches the game, the press before is dropped";
  const int bottom = reader.FirstBacklogLine();
  EXPECT_EQ(reader.BacklogLines().size(), 30u * 3 - 1);
  EXPECT_EQ(bottom, 89 - Reader::kBacklogRows);
  EXPECT_EQ(Do(ReaderInput::WheelUp), ReaderAnswer::Take);
  EXPECT_EQ(reader.FirstBacklogLine(), bottom - 3);
  Do(ReaderInput::Down);
  EXPECT_EQ(reader.FirstBacklogLine(), bottom - 2);
  for (int i = 0; i < 100; ++i)
    Do(ReaderInput::PageUp);
  EXPECT_EQ(reader.FirstBacklogLine(), 0) << "stops at the oldest";
  Do(ReaderInput::Enter, 1);
  Do(ReaderInput::Escape);
  EXPECT_FALSE(reader.Holds());
  EXPECT_FALSE(reader.EnterDown(now));
  for (ReaderInput closer : {ReaderInput::Click, ReaderInput::RightClick, ReaderInput::Down}) {
    Do(ReaderInput::Up);
    ASSERT_TRUE(reader.Holds());
    EXPECT_EQ(Do(closer), ReaderAnswer::Take);
    EXPECT_FALSE(reader.Holds());
  }
  Do(ReaderInput::Up);
  EXPECT_EQ(Do(ReaderInput::Close), ReaderAnswer::AskLeave);
  EXPECT_FALSE(reader.Holds());
}

TEST_F(ReaderTest, TheHelpClosesOnAnyKeyOrClick) {
  for (ReaderInput closer : {ReaderInput::OtherKey, ReaderInput::Click, ReaderInput::Escape,
                             ReaderInput::Enter, ReaderInput::HelpKey}) {
    Do(ReaderInput::HelpKey);
    ASSERT_EQ(reader.Covering(), Cover::Help);
    EXPECT_EQ(Do(ReaderInput::KeyUp), ReaderAnswer::Take) << "a release closes nothing";
    EXPECT_EQ(reader.Covering(), Cover::Help);
    EXPECT_EQ(Do(closer), ReaderAnswer::Take);
    EXPECT_EQ(reader.Covering(), Cover::None);
  }
}

// 1.5 s and 60 ms a glyph: a page of 10 glyphs turns 2.1 s after it stood still.
TEST_F(ReaderTest, AutoAdvanceTurnsAReadPageOnceAfterItsTime) {
  Do(ReaderInput::AutoKey);
  EXPECT_TRUE(reader.AutoOn());
  const GameView page = Page(1, "あいうえお＊かきくけこ");
  int turns = 0;
  uint32_t turnedAt = 0;
  const uint32_t start = now;
  while (now - start < 5000) {
    if (Frame(page) && !turns++)
      turnedAt = now - 16;
  }
  EXPECT_EQ(turns, 1);
  EXPECT_GE(turnedAt - start, 2100u);
  EXPECT_LT(turnedAt - start, 2100u + 40);
}

// The settings' timings and auto = yes: on from the start, at their pace.
TEST_F(ReaderTest, AutoAdvanceStartsOnWithTheTimingsGiven) {
  reader = Reader({500, 10}, true);
  EXPECT_TRUE(reader.AutoOn());
  const GameView page = Page(1, "あいうえお");
  const uint32_t start = now;
  while (!Frame(page))
    ASSERT_LT(now - start, 5000u);
  EXPECT_GE(now - 16 - start, 550u);
  EXPECT_LT(now - 16 - start, 550u + 40);
}

// Remembered from the settings, auto is on at the title too, where it turns nothing.
TEST_F(ReaderTest, TheAutoMarkShowsInAGameOnly) {
  reader = Reader({}, true);
  reader.FrameEnded(GameView{}, now);
  EXPECT_FALSE(reader.ShowsAutoMark());
  const uint64_t atTitle = reader.Revision();
  reader.FrameEnded(Page(1, "あ"), now);
  EXPECT_TRUE(reader.ShowsAutoMark());
  EXPECT_NE(reader.Revision(), atTitle) << "the overlay is drawn again for the mark";
  reader.FrameEnded(GameView{}, now);
  EXPECT_FALSE(reader.ShowsAutoMark());
}

TEST_F(ReaderTest, AutoAdvanceWaitsOnChoicesTransitionsCoversAndStopsOnInput) {
  Do(ReaderInput::AutoKey);
  GameView choice = Page(1, "はい＊いいえ＾", true);
  GameView wiping = Page(2, "あ");
  wiping.stage = 1;
  GameView hidden = Page(3, "あ");
  hidden.windowHidden = true;
  GameView overHide = Page(4, "あ");
  overHide.mouseX = 730;
  overHide.mouseY = 430;
  for (const GameView &view : {choice, wiping, hidden, overHide}) {
    for (int i = 0; i < 400; ++i)
      EXPECT_FALSE(Frame(view)) << view.recordIndex;
  }
  Frame(Page(5, "あ"));
  Do(ReaderInput::HelpKey);
  for (int i = 0; i < 400; ++i)
    reader.FrameEnded(Page(5, "あ"), now += 16);
  EXPECT_TRUE(reader.AutoOn()) << "the help holds it";
}

// Remembered on, auto-advance goes on through the press or click that starts the game
// and any key but A; only A, a click on the page or the backlog stops it.
TEST_F(ReaderTest, AutoAdvanceStopsOnlyByAAClickOnThePageOrTheBacklog) {
  const struct {
    const char *name;
    ReaderInput input;
    bool stops;
  } cases[] = {
      {"Enter", ReaderInput::Enter, false},
      {"Space", ReaderInput::Space, false},
      {"Page Down", ReaderInput::PageDown, false},
      {"wheel down", ReaderInput::WheelDown, false},
      {"←", ReaderInput::Left, false},
      {"Ctrl", ReaderInput::CtrlDown, false},
      {"another key", ReaderInput::OtherKey, false},
      {"Escape", ReaderInput::Escape, false},
      {"F1", ReaderInput::HelpKey, false},
      {"A", ReaderInput::AutoKey, true},
      {"a click", ReaderInput::Click, true},
      {"Page Up", ReaderInput::PageUp, true},
      {"the pad's B", ReaderInput::BacklogButton, true},
  };
  for (const auto &c : cases) {
    reader = Reader({}, true);
    reader.FrameEnded(GameView{}, now);
    Do(ReaderInput::Enter, 1);
    Do(ReaderInput::Click);
    Do(ReaderInput::KeyUp, 1);
    ASSERT_TRUE(reader.AutoOn()) << "started by Enter and a click on the title";
    Frame(Page(1, "あ"));
    Frame(Page(2, "い"));
    reader.QuestionAnswered();
    Do(c.input, 2);
    Do(ReaderInput::KeyUp, 2);
    EXPECT_EQ(reader.AutoOn(), !c.stops) << c.name;
  }
}

// The first page after a start by Enter turns by itself.
TEST_F(ReaderTest, RememberedAutoTurnsTheFirstPage) {
  reader = Reader({500, 0}, true);
  reader.FrameEnded(GameView{}, now);
  Do(ReaderInput::Enter, 1);
  Do(ReaderInput::KeyUp, 1);
  int turns = 0;
  for (int i = 0; i < 50; ++i)
    turns += Frame(Page(1, "あ"));
  EXPECT_EQ(turns, 1);
}

// A key held into a choice stops there: no read finds Enter down, whether an answer is
// under the pointer or not, the hold ends, and only a fresh press answers.
TEST_F(ReaderTest, AHeldKeyStopsAtAChoiceAndNeverAnswers) {
  for (ReaderInput held : {ReaderInput::Enter, ReaderInput::Space, ReaderInput::PageDown,
                           ReaderInput::Down, ReaderInput::CtrlDown}) {
    for (int under : {0, 1}) {
      reader = Reader();
      Frame(Page(1, "あ"));
      Do(held, 9);
      int turns = 0;
      for (int i = 0; i < 60; ++i)
        turns += Frame(Page(1, "あ"));
      ASSERT_GT(turns, 1) << "held, it repeats";
      reader.FrameEnded(Choice(2, under), now);
      for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(Frame(Choice(2, under))) << "at the choice, held " << i;
      EXPECT_EQ(Do(ReaderInput::KeyUp, 9), ReaderAnswer::Take);
      if (held == ReaderInput::CtrlDown)
        Do(ReaderInput::CtrlUp, 9);
      EXPECT_EQ(Do(ReaderInput::Enter, 10), under ? ReaderAnswer::Click : ReaderAnswer::Take)
          << "a fresh press takes the answer under the pointer";
      Do(ReaderInput::KeyUp, 10);
      for (int i = 0; i < 60; ++i)
        EXPECT_FALSE(Frame(Choice(2, under)));
    }
  }
}

// A key held at a choice and on past it (a click answered) repeats no more.
TEST_F(ReaderTest, AHoldEndedByAChoiceDoesNotResumeAfterIt) {
  Frame(Page(1, "あ"));
  Do(ReaderInput::Enter, 9);
  Frame(Choice(2, 1));
  Do(ReaderInput::Click);
  for (int i = 0; i < 100; ++i)
    EXPECT_FALSE(Frame(Page(3, "う")));
  Do(ReaderInput::CtrlDown);
  Frame(Choice(4));
  EXPECT_FALSE(Frame(Page(5, "え"))) << "the read at the choice";
  EXPECT_TRUE(Frame(Page(5, "え"))) << "Ctrl still held reads on past it";
}

// ↓ and ↑ move the reader's own highlight among the answers, the pointer left where it
// is; Enter then tells the game of the pointer on that answer and, once the game has it
// chosen, clicks there and gives the pointer back.
TEST_F(ReaderTest, TheArrowsPickAnAnswerAndEnterTakesItAsAPersonWould) {
  Frame(Choice(1));
  EXPECT_EQ(reader.PickedAnswer(), 0) << "nothing chosen to begin with";
  EXPECT_EQ(Do(ReaderInput::Enter, 1), ReaderAnswer::Take) << "nothing to take";
  const struct {
    ReaderInput key;
    int picked;
  } moves[] = {
      {ReaderInput::Down, 1}, {ReaderInput::Down, 2}, {ReaderInput::Down, 1}, {ReaderInput::Up, 2}};
  for (const auto &move : moves) {
    const uint64_t before = reader.Revision();
    EXPECT_EQ(Do(move.key, 2), ReaderAnswer::Take);
    EXPECT_EQ(reader.PickedAnswer(), move.picked);
    EXPECT_NE(reader.Revision(), before) << "the highlight is drawn anew";
  }
  const Target second = *AnswerTarget(Choice(1), 2);
  const ReaderAction pointed = reader.Handle(ReaderInput::Enter, 1, now);
  EXPECT_EQ(pointed.answer, ReaderAnswer::PointGame);
  EXPECT_EQ(pointed.x, second.x);
  EXPECT_EQ(pointed.y, second.y);
  EXPECT_EQ(Do(ReaderInput::Enter, 1), ReaderAnswer::Take) << "one taking at a time";
  EXPECT_FALSE(reader.FrameEnded(Choice(1), now)) << "the move not handled yet";
  GameView moved = Choice(1);
  moved.mouseX = second.x;
  moved.mouseY = second.y;
  EXPECT_FALSE(reader.FrameEnded(moved, now)) << "not chosen by the game yet";
  const std::optional<ReaderAction> click = reader.FrameEnded(Choice(1, 2), now);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->answer, ReaderAnswer::ClickAt);
  EXPECT_EQ(click->x, second.x);
  EXPECT_EQ(click->y, second.y);
  EXPECT_FALSE(reader.FrameEnded(Choice(1, 2), now)) << "one click";
  reader.FrameEnded(Page(2, "あ"), now);
  EXPECT_EQ(reader.PickedAnswer(), 0);
}

TEST_F(ReaderTest, ANewChoiceStartsWithNothingPickedAndFromThePointersAnswer) {
  Frame(Choice(1));
  Do(ReaderInput::Down, 2);
  ASSERT_EQ(reader.PickedAnswer(), 1);
  Frame(Choice(5, 2));
  EXPECT_EQ(reader.PickedAnswer(), 0) << "another choice page";
  EXPECT_EQ(Do(ReaderInput::Down, 2), ReaderAnswer::Take);
  EXPECT_EQ(reader.PickedAnswer(), 1) << "on from the answer under the pointer, round";
  Frame(Choice(6, 2));
  EXPECT_EQ(Do(ReaderInput::Space, 3), ReaderAnswer::Click) << "the game's own, under the pointer";
  EXPECT_EQ(Do(ReaderInput::WheelDown), ReaderAnswer::Take) << "a notch answers nothing";
}

// The pointer moved by the person once the game had it on the answer: no click follows.
TEST_F(ReaderTest, APointerMovedMeanwhileCancelsTheTaking) {
  Frame(Choice(1));
  Do(ReaderInput::Up, 2);
  ASSERT_EQ(Do(ReaderInput::Enter, 1), ReaderAnswer::PointGame);
  GameView there = Choice(1);
  const Target second = *AnswerTarget(there, 2);
  there.mouseX = second.x;
  there.mouseY = second.y;
  EXPECT_FALSE(reader.FrameEnded(there, now));
  EXPECT_FALSE(reader.FrameEnded(Choice(1), now));
  EXPECT_FALSE(reader.FrameEnded(Choice(1, 2), now)) << "the person's pointer, not ours";
}

// A hidden message window: the page keys and a notch show it again and turn nothing;
// H and the middle button hide it as the 隠 button does, and show it.
TEST_F(ReaderTest, AHiddenWindowIsShownByAPageKeyAndHiddenAsByItsButton) {
  GameView hidden = Page(1, "あ");
  hidden.windowHidden = true;
  Frame(hidden);
  for (ReaderInput key : {ReaderInput::Enter, ReaderInput::Space, ReaderInput::PageDown,
                          ReaderInput::Down, ReaderInput::WheelDown, ReaderInput::HideKey}) {
    EXPECT_EQ(Do(key, 4), ReaderAnswer::Click);
    Do(ReaderInput::KeyUp, 4);
    EXPECT_FALSE(Frame(hidden));
  }
  Frame(Page(1, "あ"));
  const ReaderAction hide = reader.Handle(ReaderInput::HideKey, 0, now);
  EXPECT_EQ(hide.answer, ReaderAnswer::ClickAt);
  EXPECT_TRUE(OverHideButton(hide.x, hide.y));
  EXPECT_FALSE(hide.y >= kSaveButton.top) << "on no row the save button shares";
  GameView wiping = Page(2, "い");
  wiping.stage = 1;
  Frame(wiping);
  EXPECT_EQ(Do(ReaderInput::HideKey), ReaderAnswer::Take) << "nothing to hide during a transition";
  reader.FrameEnded(GameView{}, now);
  EXPECT_EQ(Do(ReaderInput::HideKey), ReaderAnswer::Take) << "nor on the title";
}

// Held into a hidden window, a key turns nothing unseen.
TEST_F(ReaderTest, AHeldKeyTurnsNoHiddenPage) {
  GameView hidden = Page(1, "あ");
  hidden.windowHidden = true;
  Frame(Page(1, "あ"));
  Do(ReaderInput::Enter, 9);
  Do(ReaderInput::CtrlDown);
  Frame(Page(1, "あ"));
  reader.FrameEnded(hidden, now);
  for (int i = 0; i < 100; ++i)
    EXPECT_FALSE(Frame(hidden));
}

TEST_F(ReaderTest, ANoticeShowsForTwoSeconds) {
  const uint64_t before = reader.Revision();
  reader.Notify("/tmp/shot.png", now);
  EXPECT_NE(reader.Revision(), before);
  reader.Tick(now + 1999);
  EXPECT_EQ(reader.Notice(), "/tmp/shot.png");
  reader.Tick(now + 2000);
  EXPECT_EQ(reader.Notice(), "");
}

// A still page can sleep until input; anything the next frame may change wakes it.
TEST_F(ReaderTest, OnlyAStillGameCanGoWithoutFrames) {
  Frame(Page(1, "あ"));
  EXPECT_EQ(reader.QuietFor(now), Reader::kLongestQuietMs);
  GameView holding = Page(1, "あ");
  holding.stage = 4;
  reader.FrameEnded(holding, now);
  EXPECT_EQ(reader.QuietFor(now), 0u) << "a timed hold counts the time";
  Frame(Page(1, "あ"));
  Do(ReaderInput::Enter, 5);
  EXPECT_EQ(reader.QuietFor(now), 0u) << "a press not yet read";
  Frame(Page(1, "あ"));
  EXPECT_EQ(reader.QuietFor(now), 0u) << "a key held repeats";
  Do(ReaderInput::KeyUp, 5);
  EXPECT_EQ(reader.QuietFor(now), Reader::kLongestQuietMs);
  Do(ReaderInput::AutoKey);
  EXPECT_EQ(reader.QuietFor(now), 0u) << "auto-advance counts the time";
  Do(ReaderInput::AutoKey);
  reader.Notify("/tmp/shot.png", now);
  EXPECT_EQ(reader.QuietFor(now + Reader::kNoticeMs - 100), 100u) << "the notice goes then";
  EXPECT_EQ(reader.QuietFor(now + Reader::kNoticeMs), 0u);
  Do(ReaderInput::HelpKey);
  EXPECT_EQ(reader.QuietFor(now), 0u) << "the host holds a covered game itself";
}

// A key held into a question, or when the focus goes, or a pad unplugged with its
// button down, acts no more.
TEST_F(ReaderTest, LosingTheFocusOrAnsweringAQuestionReleasesWhatIsHeld) {
  Frame(Page(1, "あ"));
  Do(ReaderInput::CtrlDown);
  EXPECT_TRUE(Frame(Page(1, "あ")));
  Do(ReaderInput::FocusLost);
  EXPECT_FALSE(Frame(Page(1, "あ")));
  Do(ReaderInput::Enter, 5);
  reader.QuestionAnswered();
  for (int i = 0; i < 100; ++i)
    EXPECT_FALSE(Frame(Page(1, "あ")));
}

} // namespace

namespace {

TEST_F(ReaderTest, ABacklogOfTenThousandPagesAndAPageAtItsLongestStayWhole) {
  for (int record = 1; record <= 10000; ++record)
    reader.FrameEnded(Page(record, "あ"), now);
  EXPECT_EQ(reader.PagesRead().Pages().size(), Backlog::kKept);
  GameView longest = Page(10001, "");
  longest.text.assign(64999, '\x82');
  reader.FrameEnded(longest, now);
  Do(ReaderInput::Up);
  ASSERT_TRUE(reader.Holds());
  // 32500 glyphs, the last of them the odd byte: 1354 full lines, then 4 glyphs.
  EXPECT_EQ(reader.BacklogLines().back().size(), 3u * 2 + 1);
  for (int i = 0; i < 2000; ++i)
    Do(ReaderInput::PageUp);
  EXPECT_EQ(reader.FirstBacklogLine(), 0);
  EXPECT_EQ(reader.BacklogLines().front(), Sjis("あ"));
}

TEST_F(ReaderTest, AStoryWithoutTextHasNoBacklog) {
  for (int record = 1; record <= 5; ++record)
    reader.FrameEnded(Page(record, ""), now);
  Do(ReaderInput::PageUp);
  EXPECT_FALSE(reader.Holds());
}

} // namespace

// Text speed: while a page comes, a press, a notch or a click on the page shows it whole
// and turns nothing; the next one turns it.
TEST_F(ReaderTest, APressWhileAPageComesShowsItWholeAndTurnsNothing) {
  const struct {
    ReaderInput input;
    ReaderAnswer turning; // what the press after it is
  } cases[] = {
      {ReaderInput::Enter, ReaderAnswer::Take},     {ReaderInput::Space, ReaderAnswer::Take},
      {ReaderInput::PageDown, ReaderAnswer::Take},  {ReaderInput::Down, ReaderAnswer::Take},
      {ReaderInput::WheelDown, ReaderAnswer::Take}, {ReaderInput::Click, ReaderAnswer::Pass},
  };
  const GameView page = Page(1, "あいうえお");
  for (const auto &c : cases) {
    reader = Reader();
    reader.SetTextSpeed(10);
    Frame(page);
    ASSERT_TRUE(reader.Reveal().Revealing());
    const uint64_t before = reader.Revision();
    EXPECT_EQ(Do(c.input, 4), ReaderAnswer::Take);
    Do(ReaderInput::KeyUp, 4);
    EXPECT_FALSE(reader.Reveal().Revealing());
    EXPECT_TRUE(reader.Reveal().Covered().empty());
    EXPECT_NE(reader.Revision(), before) << "drawn again whole";
    for (int i = 0; i < 40; ++i)
      ASSERT_FALSE(Frame(page)) << "turned";
    EXPECT_EQ(Do(c.input, 4), c.turning);
    Do(ReaderInput::KeyUp, 4);
    EXPECT_EQ(Frame(page), c.turning == ReaderAnswer::Take);
  }
}

// The command bar's buttons act while a page comes; a key held on repeats as on any page.
TEST_F(ReaderTest, WhileAPageComesTheBarsButtonsActAndAHeldKeyRepeats) {
  reader.SetTextSpeed(10);
  GameView overHide = Page(1, "あいうえおかきくけこ");
  const Target hide = HideButtonTarget();
  overHide.mouseX = hide.x;
  overHide.mouseY = hide.y;
  Frame(overHide);
  EXPECT_EQ(Do(ReaderInput::Click), ReaderAnswer::Pass);
  EXPECT_TRUE(reader.Reveal().Revealing());

  const GameView page = Page(2, "あいうえおかきくけこ");
  Frame(page);
  Do(ReaderInput::Enter, 4);
  int turns = 0;
  for (int i = 0; i < 60; ++i)
    turns += Frame(page);
  EXPECT_GT(turns, 0) << "held past the repeat delay, it turns";
}

// Pages read on with Ctrl, or skipped by the game, come whole.
TEST_F(ReaderTest, PagesGoingByUnreadComeWhole) {
  reader.SetTextSpeed(10);
  Do(ReaderInput::CtrlDown);
  EXPECT_TRUE(Frame(Page(1, "あいうえお")));
  EXPECT_FALSE(reader.Reveal().Revealing());
  Do(ReaderInput::CtrlUp);
  GameView skipping = Page(2, "かきくけこ");
  skipping.skipping = true;
  Frame(skipping);
  EXPECT_FALSE(reader.Reveal().Revealing());
}

TEST_F(ReaderTest, AutoAdvanceCountsFromTheEndOfThePagesComing) {
  reader = Reader({500, 0}, true);
  reader.SetTextSpeed(10);
  const GameView page = Page(1, "あいうえお"); // whole 400 ms after it shows
  const uint32_t start = now;
  while (!Frame(page))
    ASSERT_LT(now - start, 5000u);
  EXPECT_GE(now - 16 - start, 900u);
  EXPECT_LT(now - 16 - start, 900u + 40);
}

// A page coming wakes the desktop for its next glyph; a whole one sleeps between the
// page-end mark's blinks.
TEST_F(ReaderTest, APageComingKeepsTheFramesGoingAWholeOneSleeps) {
  reader.SetTextSpeed(10);
  const uint32_t start = now;
  Frame(Page(1, "あいう"));
  EXPECT_EQ(reader.QuietFor(now), start + 100 - now);
  reader.Tick(start + 250);
  EXPECT_EQ(reader.QuietFor(start + 250), 450u) << "the mark lit at 200 ms goes dark at 700";
  reader.SetTextSpeed(0);
  EXPECT_EQ(reader.QuietFor(start + 250), Reader::kLongestQuietMs);
}

namespace {

TEST_F(ReaderTest, AChoicePageKnowsItsQuestionAsThePageReadBeforeIt) {
  Frame(Page(1, "どうする？"));
  GameView choice = Choice(2);
  choice.stage = 1;
  Frame(choice);
  EXPECT_EQ(Utf8(reader.LastView().question), "どうする？") << "before it stands still";
  Frame(Choice(2));
  EXPECT_EQ(Utf8(reader.LastView().question), "どうする？") << "once it is in the backlog";
  Frame(Page(3, "はい、と答えた。"));
  EXPECT_EQ(reader.LastView().question, "") << "only a choice has one";
}

TEST_F(ReaderTest, CCopiesInPlayAndOverTheBacklogButClosesTheHelp) {
  Frame(Page(1, "あ"));
  EXPECT_EQ(Do(ReaderInput::CopyKey), ReaderAnswer::Copy);
  Do(ReaderInput::Up);
  EXPECT_EQ(Do(ReaderInput::CopyKey), ReaderAnswer::Copy);
  EXPECT_EQ(reader.Covering(), Cover::Backlog) << "the backlog stays open";
  Do(ReaderInput::Escape);
  Do(ReaderInput::HelpKey);
  EXPECT_EQ(Do(ReaderInput::CopyKey), ReaderAnswer::Take);
  EXPECT_EQ(reader.Covering(), Cover::None);
}

TEST_F(ReaderTest, EachBacklogRowKnowsItsPage) {
  Frame(Page(1, "一＊二"));
  Frame(Page(2, "三"));
  EXPECT_EQ(reader.BacklogPageAtRow(0), nullptr) << "the backlog is closed";
  Do(ReaderInput::Up);
  // Rows: 一, 二, the blank between the pages, 三.
  std::vector<std::string> pages;
  for (int row = -1; row <= 4; ++row) {
    const BacklogPage *page = reader.BacklogPageAtRow(row);
    pages.push_back(page ? Utf8(page->Shown()) : "-");
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"-", "一＊二", "一＊二", "-", "三", "-"}));
}

TEST_F(ReaderTest, ANoticeCanBeShorter) {
  reader.Notify("コピーしました", now, 1000);
  reader.Tick(now + 999);
  EXPECT_EQ(reader.Notice(), "コピーしました");
  reader.Tick(now + 1000);
  EXPECT_EQ(reader.Notice(), "");
}

} // namespace
