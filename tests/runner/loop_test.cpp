// The runner against a minimal program of its own: a window whose procedure and frames
// write a log, so that the order of messages, frames and clock is seen exactly.
#include <sstream>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/quoted_text.h"

#include "platform/dinput.h"
#include "platform/faults.h"
#include "platform/win32.h"
#include "runner/runner.h"

namespace {

// The toy game that each test sets up and then checks. Frame, Procedure and StubProbe share it
// through the global pointer below.
struct Program {
  std::vector<std::string> log;
  int stage = 0;
  int framesLeftInStage = -1; // frames until the stage drops to 0; -1: never
  int quitAfterFrame = 0;     // 0: never
  int frames = 0;
};

// Window procedures take no context argument, so the fixture points this at its own state before a
// run and clears it afterwards.
Program *program = nullptr;

// Logs before default handling. For mouse messages the two halves of lParam are x and y, so a
// click at 5 6 reads "message 513 0 5,6".
LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::ostringstream entry;
  entry << "message " << message << " " << wParam << " " << LOWORD(lParam) << "," << HIWORD(lParam);
  program->log.push_back(entry.str());
  return DefWindowProcA(window, message, wParam, lParam);
}

void Frame() {
  ++program->frames;
  program->log.push_back("frame at " + std::to_string(timeGetTime()));
  // The first test keeps -1 from counting down, so such a stage lasts for good. A count of 3 drops
  // the stage within the third frame.
  if (program->framesLeftInStage > 0 && --program->framesLeftInStage == 0)
    program->stage = 0;
  if (program->frames == program->quitAfterFrame)
    PostQuitMessage(7);
}

// A frame runs only when the queue is empty, so pending messages always come first. The code given
// to PostQuitMessage comes back as the return value.
int RunProgram() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = "loop";
  RegisterClassA(&windowClass);
  CreateWindowExA(0, "loop", "", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  MSG message;
  for (;;) {
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
      Frame();
    else if (message.message == WM_QUIT)
      return static_cast<int>(message.wParam);
    else
      DispatchMessageA(&message);
  }
}

// Reads the program at the time of the call. AddState adds the program's own frame count, which
// tests compare with the runner's "frame".
class StubProbe : public RunnerProbe {
public:
  int Stage() override { return program->stage; }
  void AddState(JsonLine &line) override { line.Number("frames", program->frames); }
  std::optional<PixelView> BackView() override { return std::nullopt; }
};

class RunnerLoop : public ::testing::Test {
protected:
  RunnerLoop() {
    ResetWindowing();
    ClearFaults();
    InstallHost(&host);
    program = &state;
  }
  ~RunnerLoop() override {
    ResetWindowing();
    ClearFaults();
    program = nullptr;
  }

  // May be called repeatedly in one test: host, program state and output carry over from one run
  // to the next.
  int Run(const std::string &script) {
    std::istringstream in(script);
    Runner runner(host, probe, ParseScript(in), out, false);
    return runner.Run(RunProgram);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  HeadlessHost host;
  StubProbe probe;
  Program state;
  std::ostringstream out;
};

using Strings = std::vector<std::string>;

// The clock moves by 16 after each of the first two frames and by 3 after the last: 16 + 16 + 3 =
// 35.
TEST_F(RunnerLoop, MessagesComeBeforeTheFramesAndTheClockMovesAfterEach) {
  EXPECT_EQ(Run("move 5 6\nclick\nframes 2\ntick 3\nactivate 0\nframes 1\nrclick\n"), 0);
  EXPECT_EQ(state.log,
            (Strings{"message 512 0 5,6", "message 513 0 5,6", "frame at 0", "frame at 16",
                     "message 6 0 0,0", "frame at 32", "message 516 0 5,6"}));
  EXPECT_FALSE(host.focus);
  EXPECT_EQ(host.clock, 35u);
  EXPECT_EQ(Lines(),
            (Strings{R"({"event":"end","frame":3})", R"({"event":"exit","frame":3,"code":0})"}));
}

// No frame runs, so the clock stays at exactly 99, and no box takes the answers, so both remain
// queued in order. The two Enter keys keep separate levels.
TEST_F(RunnerLoop, KeyLevelsAndAnswersNeedNoMessage) {
  Run("down enter\ndown kpenter\nup enter\nanswer ok\nanswer cancel\nclock 99\n");
  EXPECT_EQ(host.keys[DIK_RETURN], 0);
  EXPECT_EQ(host.keys[DIK_NUMPADENTER], 0x80);
  EXPECT_EQ(host.answers, (std::deque<int>{IDOK, IDCANCEL}));
  EXPECT_EQ(host.clock, 99u);
  EXPECT_TRUE(state.log.empty());
}

// Three of the five frames and the state command are dropped, and a "quit" line stands in place of
// "end".
TEST_F(RunnerLoop, ProgramQuitStopsTheScript) {
  state.quitAfterFrame = 2;
  EXPECT_EQ(Run("frames 5\nstate\n"), 7);
  EXPECT_EQ(state.frames, 2);
  EXPECT_EQ(Lines(), (Strings{R"({"event":"quit","frame":2,"code":7})",
                              R"({"event":"exit","frame":2,"code":7})"}));
}

// The second settle finds stage 0 and runs no frame, so both state lines show frame 3.
TEST_F(RunnerLoop, SettleStopsAfterTheFrameThatEndsTheStage) {
  state.stage = 2;
  state.framesLeftInStage = 3;
  Run("settle\nstate\nsettle\nstate\n");
  EXPECT_EQ(Lines().at(0), R"({"event":"state","frame":3,"frames":3})");
  EXPECT_EQ(Lines().at(1), R"({"event":"state","frame":3,"frames":3})");
}

struct LimitCase {
  const char *script;
  uint64_t frames;
  friend void PrintTo(const LimitCase &c, std::ostream *out) { *out << QuotedText(c.script); }
};

class RunnerLimit : public RunnerLoop, public ::testing::WithParamInterface<LimitCase> {};

// With framesLeftInStage at -1 the stage never ends. An abort returns 3 and leaves its own line as
// the only output, with no "exit" line.
TEST_P(RunnerLimit, AbortsAfterTheFrameLimit) {
  state.stage = 1;
  EXPECT_EQ(Run(GetParam().script), 3);
  Strings lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"({"event":"abort","frame":)" + std::to_string(GetParam().frames) +
                          R"(,"reason":")"),
            std::string::npos)
      << lines[0];
}

// In the second case tick 0 freezes the clock, so the wait cannot finish. The two earlier frames
// don't count towards its limit.
INSTANTIATE_TEST_SUITE_P(Cases, RunnerLimit,
                         ::testing::Values(LimitCase{"settle\nstate\n", kRunnerFrameLimit},
                                           LimitCase{"frames 2\ntick 0\nwait 1\nstate\n",
                                                     2 + kRunnerFrameLimit}),
                         NameBy(&LimitCase::script));

// At 7 ms a frame, 21 ms is exactly 3 frames, while 22 ms needs a fourth: 3 + 4 = 7.
TEST_F(RunnerLoop, WaitRunsUntilTheClockHasMovedOnEnough) {
  Run("tick 7\nwait 21\nstate\nwait 22\nstate\n");
  EXPECT_EQ(Lines().at(0), R"({"event":"state","frame":3,"frames":3})");
  EXPECT_EQ(Lines().at(1), R"({"event":"state","frame":7,"frames":7})");
}

// Builds its own Runner because Run always starts RunProgram. The box is reported with a null
// answer before the abort, and the result is 3 although the program would return 0.
TEST_F(RunnerLoop, BoxWithoutAnswerAborts) {
  auto ask = [] {
    MessageBoxA(nullptr, "q?", "c", MB_OKCANCEL);
    return 0;
  };
  std::istringstream in("");
  Runner runner(host, probe, ParseScript(in), out, false);
  EXPECT_EQ(runner.Run(ask), 3);
  EXPECT_EQ(
      Lines(),
      (Strings{
          R"({"event":"box","frame":0,"caption":"c","text":"q?","type":1,"owned":false,"answer":null})",
          R"({"event":"abort","frame":0,"reason":"an OK/Cancel box found no queued answer"})"}));
}

// A fault outlives the run that set it, until a heal or the fixture's ClearFaults.
TEST_F(RunnerLoop, ScriptFaultsTakeEffectInOrder) {
  Run("fail SetRepeats\nframes 1\n");
  EXPECT_TRUE(FaultActive("SetRepeats"));
  Run("heal SetRepeats\n");
  EXPECT_FALSE(FaultActive("SetRepeats"));
}

} // namespace
