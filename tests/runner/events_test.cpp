/*
 * Runs short scripts in the headless runner and checks the events it reports, line by line, with
 * their frame numbers. Run gives back the exit status, the output parsed into JSON objects and
 * standard error; the tests compare the order of the event names first and then the fields of
 * single events. Together they pin how a script ends (at its last line, by a quit, by an abort or
 * before it starts) and how frames, clock, input, faults and pictures behave.
 */
#include <algorithm>

#include "platform/png/png_image.h"
#include "runner/runner_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The events other than music, whose stops at shutdown are the music's business.
Names NamesWithoutMusic(const RunResult &result) {
  // Keeps the order of the rest, so a test can compare the whole sequence at once.
  Names names;
  for (const auto &name : result.EventNames())
    if (name != "music")
      names.push_back(name);
  return names;
}

std::string LeaveFromTitle() {
  // The frame between the move and the click lets the title take in the mouse position first; the
  // click then falls on the leave item.
  return "move " + std::to_string(kLeaveItemX) + " " + std::to_string(kLeaveItemY) +
         "\nframes 1\nclick\n";
}

TEST_F(RunnerTest, EmptyScriptEndsAndShutsDown) {
  RunResult result = Run("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(NamesWithoutMusic(result), (Names{"end", "exit"}));
  EXPECT_EQ(result.Only("end").Num("frame"), 0);
  EXPECT_EQ(result.Only("exit").Num("code"), 0);
  // Each line carries its frame as the second key, right after the event's name.
  for (const auto &line : result.lines)
    EXPECT_EQ(line.keys().at(1), "frame");
}

TEST_F(RunnerTest, GameQuitEndsTheScript) {
  RunResult result = Run("answer ok\n" + LeaveFromTitle() + "frames 5\nstate\n");
  EXPECT_EQ(result.status, 0);
  // Neither state nor end appears: the quit drops the lines of the script that are left.
  EXPECT_EQ(NamesWithoutMusic(result), (Names{"box", "quit", "exit"}));
  JsonObject box = result.Only("box");
  EXPECT_EQ(box.Str("caption"), "終了");
  EXPECT_EQ(box.Str("text"), "終了しますか？");
  EXPECT_EQ(box.Num("type"), 1);
  EXPECT_EQ(box.Raw("owned"), "true");
  EXPECT_EQ(box.Str("answer"), "ok");
  EXPECT_EQ(box.Num("frame"), 1);
  EXPECT_EQ(result.Only("quit").Num("code"), 0);
  EXPECT_EQ(result.Only("quit").Num("frame"), 1);
  EXPECT_EQ(result.Only("exit").Num("frame"), 1);
}

TEST_F(RunnerTest, CloseQuitsWithoutAQuestion) {
  RunResult result = Run("close\nframes 3\nstate\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(NamesWithoutMusic(result), (Names{"quit", "exit"}));
  // The close is handled before a frame has been completed, and no box comes first.
  EXPECT_EQ(result.Only("quit").Num("frame"), 0);
}

TEST_F(RunnerTest, BoxWithoutAnAnswerAborts) {
  RunResult result = Run(LeaveFromTitle() + "frames 1\nstate\n");
  EXPECT_EQ(result.status, 3);
  // An assertion that leaves the test, since the next line would index out of range with fewer
  // than two lines.
  ASSERT_GE(result.lines.size(), 2u);
  const JsonObject &box = result.lines[result.lines.size() - 2];
  const JsonObject &abort = result.lines.back();
  EXPECT_EQ(box.Str("event"), "box");
  // The box is still reported, with null for its answer, before the abort that must be the last
  // line.
  EXPECT_EQ(box.Raw("answer"), "null");
  EXPECT_EQ(abort.Str("event"), "abort");
  EXPECT_EQ(abort.Num("frame"), 1);
  EXPECT_FALSE(abort.Str("reason").empty());
}

TEST_F(RunnerTest, RightClickCancelledGoesOn) {
  RunResult result = Run("answer cancel\nrclick\nframes 2\nstate\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(NamesWithoutMusic(result), (Names{"box", "state", "end", "exit"}));
  JsonObject box = result.Only("box");
  // The type differs from the 1 of the title's question, so the two boxes can be told apart here.
  EXPECT_EQ(box.Num("type"), 0x40001);
  EXPECT_EQ(box.Str("answer"), "cancel");
  EXPECT_EQ(box.Num("frame"), 0);
  EXPECT_EQ(result.Only("state").Num("frame"), 2);
}

TEST_F(RunnerTest, FramesAndClockAdvance) {
  RunResult result = Run("state\n"
                         "frames 3\nstate\n"
                         "tick 5\nframes 2\nstate\n"
                         "clock 4294967290\ntick 10\nframes 1\nstate\n"
                         "wait 25\nstate\n"
                         "wait 0\ntick 0\nframes 2\nstate\n");
  // Pairs of frame and clock. Frames add 16 ms until tick changes it: 3 x 16 = 48, then 2 x 5
  // gives 58. 4294967290 + 10 wraps at 2^32 to 4. Waiting 25 ms takes three frames of 10 ms, so
  // the clock reaches 34 at frame 9. Waiting 0 runs none, and a tick of 0 counts frames while the
  // clock stands.
  std::vector<std::pair<long long, long long>> seen;
  for (const auto &state : result.Events("state"))
    seen.emplace_back(state.Num("frame"), state.Num("clock"));
  EXPECT_EQ(seen, (std::vector<std::pair<long long, long long>>{
                      {0, 0}, {3, 48}, {5, 58}, {6, 4}, {9, 34}, {11, 34}}));
  EXPECT_EQ(result.Only("exit").Num("frame"), 11);
}

TEST_F(RunnerTest, PostedInputWaitsForTheLoop) {
  RunResult result = Run("move 123 45\nstate\nframes 0\nstate\n");
  auto states = result.Events("state");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].Num("mouseX"), 0);
  // Zero frames still empty the queue of posted input, without counting a frame.
  EXPECT_EQ(states[1].Num("mouseX"), 123);
  EXPECT_EQ(states[1].Num("mouseY"), 45);
  EXPECT_EQ(states[1].Num("frame"), 0);
}

TEST_F(RunnerTest, SettleInPlayRunsNothing) {
  RunResult result = Run("settle\nstate\n");
  // No transition is under way on the title's page, so settle has nothing to wait for.
  EXPECT_EQ(result.Only("state").Num("frame"), 0);
}

TEST_F(RunnerTest, MusicStartsAreReported) {
  RunResult result = Run("frames 2\n");
  auto music = result.Events("music");
  // Stops here when there is no music event, as the checks below read the first element.
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0].Str("op"), "play");
  EXPECT_EQ(music[0].Str("name"), "midi\\title.mid");
  EXPECT_EQ(music[0].Num("frame"), 1);
}

TEST_F(RunnerTest, ScriptFaultsApplyFromTheirLine) {
  // Unlike --fail, which is in force from the start, the fault begins at this line and lasts until
  // heal.
  RunResult result = Run("fail SetRepeats\nframes 1\nheal SetRepeats\nframes 1\n");
  JsonObject box = result.Only("box");
  EXPECT_EQ(box.Str("caption"), "miss");
  EXPECT_EQ(box.Str("text"), "ループ失敗");
  EXPECT_EQ(box.Num("frame"), 1);
}

TEST_F(RunnerTest, OpensAreLoggedOnlyWhenAsked) {
  RunResult result = Run("", {"--log-opens"});
  std::vector<std::string> opens;
  for (const auto &open : result.Events("open"))
    opens.push_back(open.Str("name") + " " + open.Raw("found"));
  // The save file is the first one asked for, and a new story has none; the failed attempt is
  // logged as well.
  EXPECT_EQ(opens.at(0), "save\\save.txt false");
  EXPECT_NE(std::find(opens.begin(), opens.end(), "bmp\\MW.bmp true"), opens.end());
  EXPECT_TRUE(Run("").Events("open").empty());
}

struct StartupCase {
  const char *fault;
  Names events;
  const char *lastBox; // caption|text, or empty
  friend void PrintTo(const StartupCase &c, std::ostream *out) { *out << "--fail " << c.fault; }
};

class StartupFailure : public RunnerTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupFailure, ExitsWithoutRunningTheScript) {
  // The state lines would show up among the events if the script ran, and so would the end event.
  RunResult result = Run("state\nframes 5\nstate\n", {"--fail", GetParam().fault});
  // A start that fails still counts as an ordinary exit, with status 0 and code 0 at frame 0.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(NamesWithoutMusic(result), GetParam().events);
  // Code and frame come from the exit event, which must be reported even when no frame could run.
  EXPECT_EQ(result.Only("exit").Num("code"), 0);
  EXPECT_EQ(result.Only("exit").Num("frame"), 0);
  auto boxes = result.Events("box");
  std::string lastBox =
      boxes.empty() ? "" : boxes.back().Str("caption") + "|" + boxes.back().Str("text");
  EXPECT_EQ(lastBox, GetParam().lastBox);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    ::testing::Values(StartupCase{"CoInitialize", {"exit"}, ""},
                      StartupCase{"CreateWindowExA",
                                  {"box", "exit"},
                                  "セットアップ|ウィンドウがセットアップされていません"},
                      StartupCase{"DirectDrawCreateEx",
                                  {"box", "box", "exit"},
                                  "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}),
    [](const auto &info) { return std::string(info.param.fault); });

// With no window there is nothing to own the box. It is answered ok without an answer line,
// whereas the question on leaving aborts the script when none is given.
TEST_F(RunnerTest, StartupBoxWithoutWindowIsNotOwned) {
  RunResult result = Run("", {"--fail", "CreateWindowExA"});
  EXPECT_EQ(result.Only("box").Raw("owned"), "false");
  EXPECT_EQ(result.Only("box").Str("answer"), "ok");
}

TEST_F(RunnerTest, ShotsAreWrittenWhereTheRunnerStarted) {
  // The first picture is taken before a frame has run, and the second name holds a space, so the
  // rest of the line is the file's name.
  RunResult result = Run("shot early.png\nframes 1\nshot front shot.png\nshotback back.png\n");
  EXPECT_EQ(result.status, 0) << result.errors;
  for (const char *file : {"early.png", "front shot.png", "back.png"}) {
    auto picture = ReadPng(work.path() + "/" + file);
    ASSERT_TRUE(picture) << file;
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 600);
    // Relative names must not be resolved against the story's directory.
    EXPECT_FALSE(story.Exists(file)) << file;
  }
}

} // namespace
