// Long runs through the scripted runner: a story with every kind of page, scripts of
// many cycles, and the checks that nothing piles up from one cycle to the next.
#pragma once

#include <string>

#include "runner/runner_fixture.h"
#include "support/game_fixture.h"

// Positions on the screen: the command bar's buttons, and the answers of a choice page.
namespace place {
constexpr const char *skipButton = "735 505";
constexpr const char *saveButton = "735 455";
constexpr const char *loadButton = "735 480";
constexpr const char *returnButton = "735 530";
constexpr const char *firstAnswer = "300 445";
constexpr const char *secondAnswer = "300 470";
constexpr const char *thirdAnswer = "300 495";
} // namespace place

class LongRunTest : public RunnerTest {
protected:
  LongRunTest();
  // The small story of four files: pictures changing with wipes and reveals, a
  // character, music and a silence, a two-way and a three-way choice, a picture-only page.
  void WriteSmallStory();
  void WriteScenario(int number, const std::string &utf8Records);

  // Script pieces.
  static std::string NewGame();
  static std::string ClickAt(const char *where);
  // A click that must turn the page: the pointer rests a frame first (a choice page
  // takes the answer under it), then the transitions run out and the page is drawn.
  static std::string Turn(const char *where);
  // Skip mode on, then `pages` play frames with the transitions between them.
  static std::string Skip(int pages);
  static std::string BackToTitle();

  // Every `resources` line holds the counts of the first one, and after `warmUp` lines
  // the resident memory grows by no more than `slackKiB`.
  static void ExpectSteadyResources(const RunResult &result, size_t warmUp, long slackKiB);
};
