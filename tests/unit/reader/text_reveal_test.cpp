/*
 * Checks the page text that comes glyph by glyph: which cells are still covered, where the mark
 * stands after the last glyph, and when the picture next changes. Times are passed in as
 * milliseconds, so nothing here waits. Observe tells the reveal what page a frame shows and Update
 * moves it on to a time; what is covered and marked is read after that.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader/text_reveal.h"
#include "support/sjis.h"

namespace {

GameView Page(const std::string &utf8) {
  GameView view;
  view.inGame = true;
  view.recordIndex = 1;
  view.text = Sjis(utf8);
  return view;
}

std::string Cell(const GlyphCell &cell) {
  return std::to_string(cell.line) + "." + std::to_string(cell.column);
}

// The cells still covered as "line.column", in reading order.
std::string Covered(const TextReveal &reveal) {
  std::string cells;
  for (const GlyphCell &cell : reveal.Covered()) {
    if (!cells.empty())
      cells += ' ';
    cells += Cell(cell);
  }
  return cells;
}

std::string Mark(const TextReveal &reveal) {
  const std::optional<GlyphCell> mark = reveal.Mark();
  return mark ? Cell(*mark) : "";
}

// Twenty-four glyphs, exactly one line of the window; one more goes to the next line.
const std::string kFullLine = "あいうえおかきくけこさしすせそたちつてとなにぬね";

struct CoverCase {
  std::string text;
  int speed;
  uint32_t ms; // since the page first showed
  std::string covered;
  std::string mark;
};

TEST(TextReveal, CoversTheGlyphsYetToComeInReadingOrder) {
  // The first glyph shows at once and another every 1000 / speed ms, so speed 10 at 100 ms shows
  // two of three and leaves 0.2. The mark comes with the last glyph, at 200 ms here, and changes
  // every 500 ms: gone at 700, back at 1200. A line break takes no time of its own.
  const CoverCase cases[] = {
      {"あいう", 10, 0, "0.1 0.2", ""},
      {"あいう", 10, 99, "0.1 0.2", ""},
      {"あいう", 10, 100, "0.2", ""},
      {"あいう", 10, 200, "", "0.3"},
      {"あいう", 10, 700, "", ""}, // the mark blinks
      {"あいう", 10, 1200, "", "0.3"},
      {"あい＊うえ", 10, 150, "1.0 1.1", ""},
      {"あい＊うえ", 10, 250, "1.1", ""},
      {"一＊＊二", 10, 100, "1.1", ""}, // a marker right after another is a glyph
      {kFullLine + "の", 100, 230, "1.0", ""},
      {kFullLine + "の", 100, 240, "", "1.1"},
      {kFullLine, 100, 230, "", "1.0"}, // not on the window's edge
      {"あ", 10, 0, "", "0.1"},
      {"あいう", 0, 0, "", ""}, // instant: the game's own look
      {"", 10, 0, "", ""},
  };
  for (const CoverCase &c : cases) {
    TextReveal reveal;
    reveal.SetSpeed(c.speed);
    // Starts at 5000 and not 0, so a reveal that counted from zero instead of from the page's
    // first frame would show.
    reveal.Observe(Page(c.text), 5000, false);
    reveal.Update(5000 + c.ms);
    EXPECT_EQ(Covered(reveal), c.covered) << Utf8(Sjis(c.text)) << " at " << c.ms;
    EXPECT_EQ(Mark(reveal), c.mark) << Utf8(Sjis(c.text)) << " at " << c.ms;
  }
}

TEST(TextReveal, TheCellsAreWhereTheWindowDrawsTheGlyphs) {
  const std::vector<GlyphCell> cells = GlyphCells(Sjis("あい＊う"));
  ASSERT_EQ(cells.size(), 3u);
  auto area = [](const GlyphCell &cell) {
    return std::vector<LONG>{cell.area.left, cell.area.top, cell.area.right, cell.area.bottom};
  };
  // A cell is 26 pixels wide from 78, so column 1 starts at 104. The first line is 26 high, 441 to
  // 467, and the second 25, 467 to 492, where the third begins: the lines meet without
  // overlapping.
  EXPECT_EQ(area(cells[0]), (std::vector<LONG>{78, 441, 104, 467}));
  EXPECT_EQ(area(cells[1]), (std::vector<LONG>{104, 441, 130, 467}));
  // The first line stands a pixel low; its last row stays its own.
  EXPECT_EQ(area(cells[2]), (std::vector<LONG>{78, 467, 104, 492}));
  EXPECT_EQ(area(CellAfter(cells[2])), (std::vector<LONG>{104, 467, 130, 492}));
  EXPECT_EQ(GlyphCells(Sjis("あ＊い＊う"))[2].area.top, 492);
}

// A page comes from the first frame that shows its text; a transition, a hidden window,
// a picture-only page or a choice shows nothing coming.
TEST(TextReveal, APageComesFromTheFrameThatShowsIt) {
  TextReveal reveal;
  reveal.SetSpeed(10);
  GameView wiping = Page("あいう");
  // At stage 1 the page is not taken up, so its time runs from 3000, when it shows at stage 0, and
  // not from 1000.
  wiping.stage = 1;
  reveal.Observe(wiping, 1000, false);
  reveal.Update(1000);
  EXPECT_EQ(Covered(reveal), "");
  reveal.Observe(Page("あいう"), 3000, false);
  reveal.Update(3000);
  EXPECT_EQ(Covered(reveal), "0.1 0.2");
  reveal.Observe(Page("あいう"), 3100, false);
  reveal.Update(3100);
  EXPECT_EQ(Covered(reveal), "0.2") << "the same page goes on coming";

  GameView hidden = Page("あいう");
  hidden.windowHidden = true;
  GameView pictureOnly = Page("＠あいう");
  pictureOnly.pictureOnly = true;
  GameView choice = Page("はい＊いいえ＾");
  choice.choice = true;
  for (GameView view : {hidden, pictureOnly, choice}) {
    // Another record than the page above, so that an empty result cannot come from that page
    // having run to its end.
    view.recordIndex = 2;
    reveal.Observe(view, 4000, false);
    reveal.Update(4000);
    EXPECT_EQ(Covered(reveal), "") << Utf8(view.text);
    EXPECT_EQ(Mark(reveal), "") << Utf8(view.text);
    EXPECT_FALSE(reveal.Revealing());
  }
}

TEST(TextReveal, PagesGoingByUnreadAndAPressComeWhole) {
  TextReveal reveal;
  reveal.SetSpeed(10);
  // The last argument marks a page going by unread: it is whole in its first frame, mark included.
  reveal.Observe(Page("あいう"), 1000, true);
  reveal.Update(1000);
  EXPECT_EQ(Covered(reveal), "");
  EXPECT_EQ(Mark(reveal), "0.3");
  GameView next = Page("かきく");
  next.recordIndex = 2;
  reveal.Observe(next, 2000, false);
  reveal.Update(2050);
  reveal.SetSpeed(10);
  EXPECT_TRUE(reveal.Revealing()) << "the same speed again changes nothing";
  // Ends the page at 2050, before its last glyph was due at 2200. The blink counts from that
  // moment, so Update reports no change at 2060 and one at 2550.
  reveal.ShowAll(2050);
  EXPECT_FALSE(reveal.Revealing());
  EXPECT_EQ(Mark(reveal), "0.3");
  reveal.Update(2055);
  EXPECT_FALSE(reveal.Update(2060));
  EXPECT_TRUE(reveal.Update(2550)) << "the mark blinks from the page's end";
}

// The time to the next frame that changes anything: the next glyph, then the mark's blink.
TEST(TextReveal, TellsWhenWhatShowsChangesNext) {
  TextReveal reveal;
  EXPECT_EQ(reveal.NextChangeIn(0), TextReveal::kNoChange);
  reveal.SetSpeed(30);
  reveal.Observe(Page("あいう"), 1000, false);
  reveal.Update(1000);
  // At speed 30 a glyph is due every 33.3 ms. The wait is rounded up to 34, as waking at 33 would
  // find nothing new; likewise the third is due at 1066.7, 27 ms after 1040.
  EXPECT_EQ(reveal.NextChangeIn(1000), 34u);
  reveal.Update(1040);
  EXPECT_EQ(reveal.NextChangeIn(1040), 27u);
  reveal.Update(1067);
  // The last glyph came at 1067, so 33 ms of the blink have gone by at 1100.
  EXPECT_EQ(reveal.NextChangeIn(1100), TextReveal::kBlinkMs - 33);
  reveal.SetSpeed(0);
  EXPECT_EQ(reveal.NextChangeIn(1100), TextReveal::kNoChange);
}

} // namespace
