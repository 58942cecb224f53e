/*
 * Plays timelines of key presses, Ctrl, wheel turns and the game's key reads into a PageKeys, and
 * counts the reads that found Enter down, each being one page turned. Time is passed in as
 * numbers, so nothing waits and the results do not depend on the machine. The cases fix how one
 * press, a held key, a transition and a run of wheel notches turn into pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/page_keys.h"
#include "support/case_name.h"

namespace {

// One step of a timeline: at `at` ms, press or release a key, hold Ctrl, or let the
// game read the keys every `every` ms for `length` ms (on a page not read before for
// ReadsUnread).
struct Step {
  enum Kind { Press, PressInTransition, Release, CtrlDown, CtrlUp, Turn, Reads, ReadsUnread } kind;
  uint32_t at;
  // Matters to presses and releases alone; the reads in the table give it as a filler to reach
  // `length`.
  int key = 1;
  uint32_t length = 0;
  uint32_t every = 16;
};

struct KeysCase {
  const char *what;
  std::vector<Step> steps;
  int pages; // reads with Enter down
};

// GoogleTest finds this by its name and argument type and shows the words instead of the raw bytes
// of the case.
void PrintTo(const KeysCase &c, std::ostream *out) {
  *out << c.what;
}

class PageKeysTiming : public ::testing::TestWithParam<KeysCase> {};

TEST_P(PageKeysTiming, TurnsThePagesOfItsTimeline) {
  PageKeys keys;
  int pages = 0;
  for (const Step &step : GetParam().steps) {
    switch (step.kind) {
    case Step::Press:
    case Step::PressInTransition:
      keys.Press(step.key, step.at, step.kind == Step::Press);
      break;
    case Step::Release:
      keys.Release(step.key);
      break;
    case Step::CtrlDown:
    case Step::CtrlUp:
      keys.SetReadOn(step.kind == Step::CtrlDown);
      break;
    case Step::Turn:
      keys.Turn();
      break;
    case Step::Reads:
    case Step::ReadsUnread:
      // Reads fall at 0, 16, 32 and so on, short of `length`: 30 ms gives two reads and 160 ms
      // gives ten. The sum is 32-bit and wraps as the clock does.
      for (uint32_t t = 0; t < step.length; t += step.every)
        pages += keys.EnterDown(step.at + t, false, step.kind == Step::ReadsUnread);
      break;
    }
  }
  EXPECT_EQ(pages, GetParam().pages) << GetParam().what;
}

using S = Step;
// A key held for 1000 ms is read up to 992. The press gives one page, and the repeats due at 500,
// 533 and on to 962 give 15 more, so 16. Held for 600 ms, the repeats at 500, 533 and 566 make 4
// in all. Repeats missed while nothing was read are not made up: the wipe ends with one page, not
// a burst. The wrap case starts 256 ms before the clock returns to 0 and must still count 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageKeysTiming,
    ::testing::Values(
        KeysCase{"a 30 ms press",
                 {{S::Press, 0}, {S::Reads, 0, 1, 30}, {S::Release, 30}, {S::Reads, 30, 1, 1970}},
                 1},
        KeysCase{
            "a 100 ms press",
            {{S::Press, 0}, {S::Reads, 0, 1, 100}, {S::Release, 100}, {S::Reads, 100, 1, 1900}},
            1},
        KeysCase{"held just under the delay",
                 {{S::Press, 0}, {S::Reads, 0, 1, 499}, {S::Release, 499}, {S::Reads, 499, 1, 501}},
                 1},
        // One at once, then from 500 ms one every 33 ms as a read comes.
        KeysCase{
            "held a second",
            {{S::Press, 0}, {S::Reads, 0, 1, 1000}, {S::Release, 1000}, {S::Reads, 1000, 1, 1000}},
            16},
        KeysCase{"held through a wipe: no reads, one page after it",
                 {{S::Press, 0}, {S::Reads, 0, 1, 16}, {S::Reads, 1500, 1, 16}},
                 2},
        KeysCase{"pressed during a transition",
                 {{S::PressInTransition, 0}, {S::Release, 50}, {S::Reads, 1000, 1, 1000}},
                 0},
        KeysCase{"pressed during a transition and held",
                 {{S::PressInTransition, 0}, {S::Reads, 600, 1, 16}},
                 1},
        KeysCase{"pressed while the game reads nothing",
                 {{S::Press, 0}, {S::Release, 50}, {S::Reads, 3000, 1, 1000}},
                 1},
        KeysCase{"a press of the key already held",
                 {{S::Press, 0, 1}, {S::Press, 10, 1}, {S::Reads, 0, 1, 100}, {S::Release, 100, 1}},
                 1},
        KeysCase{"two quick presses",
                 {{S::Press, 0},
                  {S::Release, 40},
                  {S::Reads, 0, 1, 50},
                  {S::Press, 60},
                  {S::Release, 90},
                  {S::Reads, 60, 1, 140}},
                 2},
        KeysCase{"the release of another key ends nothing",
                 {{S::Press, 0, 1}, {S::Release, 10, 2}, {S::Reads, 0, 1, 600}},
                 4},
        KeysCase{
            "Ctrl held 160 ms: a page a read",
            {{S::CtrlDown, 0}, {S::Reads, 0, 1, 160}, {S::CtrlUp, 160}, {S::Reads, 160, 1, 840}},
            10},
        KeysCase{"Ctrl held on a page not read before: none",
                 {{S::CtrlDown, 0}, {S::ReadsUnread, 0, 1, 500}},
                 0},
        KeysCase{"a key held on a page not read before repeats",
                 {{S::Press, 0}, {S::ReadsUnread, 0, 1, 600}},
                 4},
        KeysCase{"wheel notches do not pile up",
                 {{S::Turn, 0}, {S::Turn, 1}, {S::Turn, 2}, {S::Reads, 5, 1, 495}},
                 1},
        KeysCase{"held a second across the clock's wrap",
                 {{S::Press, 0xFFFFFF00u}, {S::Reads, 0xFFFFFF00u, 1, 1000}},
                 16}),
    NameBy(&KeysCase::what));

} // namespace
