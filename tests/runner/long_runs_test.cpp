#include <random>

#include "runner/long_run_fixture.h"

namespace {

constexpr int kCycles = 100;
// A picture of the screen's size in 565 is 938 KiB: a cycle that kept one would show.
constexpr long kSlackKiB = 900;
constexpr size_t kWarmUp = 5;

// A few more pages than each stretch of the story has: to the first choice, to the
// second, from there to the end.
constexpr int kFirstStretch = 4, kSecondStretch = 8, kLastStretch = 6;
// The picture-only page's hold of 2 s takes 40 frames instead of 125.
constexpr const char *shortFrames = "tick 50\n";

TEST_F(LongRunTest, NewGameSkippedToTheEndAndBackToTheTitle) {
  WriteSmallStory();
  std::string cycle = NewGame() + Skip(kFirstStretch) + Turn(place::secondAnswer) +
                      Skip(kSecondStretch) + Turn(place::thirdAnswer) + Skip(kLastStretch) +
                      "state\n" + BackToTitle() + "state\nresources\n";
  std::string script = shortFrames;
  for (int i = 0; i < kCycles; ++i)
    script += cycle;
  RunResult result = Run(script);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.Events("end").size(), 1u);

  auto states = result.Events("state");
  ASSERT_EQ(states.size(), 2u * kCycles);
  for (int i = 0; i < kCycles; ++i) {
    EXPECT_GE(states[2 * i].Num("scenarioIndex"), 4) << "cycle " << i << " ended early";
    EXPECT_EQ(states[2 * i].Str("text"), "おわり。") << "cycle " << i;
    EXPECT_EQ(states[2 * i + 1].Num("inGame"), 0) << "cycle " << i;
  }
  ExpectSteadyResources(result, kWarmUp, kSlackKiB);
}

TEST_F(LongRunTest, EverySaveLoadsBackToItsPage) {
  WriteSmallStory();
  // With the first answer taken every time, the story has this many pages to turn to.
  constexpr int kPlaces = 11;
  std::string script = shortFrames;
  for (int i = 0; i < kCycles; ++i) {
    script += NewGame();
    for (int turn = 0; turn < i % kPlaces; ++turn)
      script += Turn(place::firstAnswer);
    script += std::string("state\n") + "answer ok\n" + ClickAt(place::saveButton) + "frames 1\n";
    script += Turn(place::firstAnswer) + Turn(place::firstAnswer);
    script += std::string("answer ok\n") + ClickAt(place::loadButton) +
              "frames 1\nsettle\nframes 1\nstate\n";
    script += BackToTitle() + "resources\n";
  }
  RunResult result = Run(script);
  ASSERT_EQ(result.status, 0) << result.errors;

  auto states = result.Events("state");
  ASSERT_EQ(states.size(), 2u * kCycles);
  for (int i = 0; i < kCycles; ++i) {
    const JsonObject &saved = states[2 * i], &loaded = states[2 * i + 1];
    for (const char *field : {"text", "savedBackgroundName", "savedCharacterName"})
      EXPECT_EQ(loaded.Str(field), saved.Str(field)) << field << ", cycle " << i;
    for (const char *field : {"scenarioIndex", "recordIndex"})
      EXPECT_EQ(loaded.Num(field), saved.Num(field)) << field << ", cycle " << i;
  }
  ExpectSteadyResources(result, kWarmUp, kSlackKiB);
}

// Pages enough that the random turns never reach the end: a choice now and then, a
// picture-only page, the background changing with a wipe, the music changing.
std::string LongStoryFile(int file) {
  std::string records;
  for (int page = 1; page <= 3000; ++page) {
    std::string text = "第" + std::to_string(file) + "部の" + std::to_string(page) + "ページ";
    std::string background =
        page == 1 || page % 50 == 0 ? (page % 100 == 0 ? "bmp\\bg2.bmp" : "bmp\\bg1.bmp") : "S";
    std::string music = page % 500 == 0 ? (page % 1000 == 0 ? "midi\\town.mid" : "E") : "S";
    if (page % 100 == 10)
      records += GameTest::Record(text + "＊右へ＊左へ＾", background, "E", music, {0, 0, 0}, 2);
    else if (page % 250 == 20)
      records += GameTest::Record("＠", background, "E", music);
    else
      records += GameTest::Record(text, background, "E", music);
  }
  return records;
}

TEST_F(LongRunTest, TenThousandTurnsWithTheMouseAnywhere) {
  for (int file = 1; file <= 4; ++file)
    WriteScenario(file, LongStoryFile(file));
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> x(0, 799), y(0, 599), percent(0, 99);
  auto somewhere = [&] { return std::to_string(x(random)) + " " + std::to_string(y(random)); };

  // Every question the clicks raise on the command bar is answered with Cancel.
  std::string script = NewGame();
  constexpr int kTurns = 10000, kSampleEvery = 500;
  for (int turn = 1; turn <= kTurns; ++turn) {
    if (percent(random) < 20)
      script += "move " + somewhere() + "\nframes 1\n";
    if (percent(random) < 85)
      script += "answer cancel\nmove " + somewhere() + "\nclick\n";
    else
      script += "answer cancel\npress enter\n";
    script += "frames 1\nsettle\n";
    if (turn % kSampleEvery == 0)
      script += "state\nresources\n";
  }
  RunResult result = Run(script);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.Events("end").size(), 1u);

  auto states = result.Events("state");
  ASSERT_EQ(states.size(), static_cast<size_t>(kTurns / kSampleEvery));
  EXPECT_EQ(states.back().Num("inGame"), 1);
  EXPECT_LT(states.back().Num("scenarioIndex"), 4) << "the turns ran out of story";
  EXPECT_GT(states.back().Num("scenarioIndex") * 3000 + states.back().Num("recordIndex"), 3000)
      << "the turns went nowhere";
  ExpectSteadyResources(result, 2, kSlackKiB);
}

} // namespace
