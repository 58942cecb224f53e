// The scripted runner: drives a whole program run on the headless host from a script
// and reports what happens as JSON lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "runner/json_line.h"
#include "runner/script.h"

// What the runner needs to know of the game it drives.
class RunnerProbe {
public:
  virtual ~RunnerProbe() = default;
  // The transition stage: 0 while nothing is in transition.
  virtual int Stage() = 0;
  // The fields of the state line.
  virtual void AddState(JsonLine &line) = 0;
  // The back surface, once the display exists.
  virtual std::optional<PixelView> BackView() = 0;
};

// How many frames settle, and wait on a stopped clock, may run before the run aborts.
constexpr uint64_t kRunnerFrameLimit = 100000;

class Runner {
public:
  Runner(HeadlessHost &host, RunnerProbe &probe, std::vector<ScriptCommand> script,
         std::ostream &out, bool logOpens);
  Runner(const Runner &) = delete;
  Runner &operator=(const Runner &) = delete;
  ~Runner();

  // Runs `program` (start-up, message loop, shutdown) with the script feeding its loop.
  // Returns the exit status: the program's exit code, or 3 after an abort.
  int Run(const std::function<int()> &program);

private:
  // A command that lets the loop run frames: frames, wait or settle.
  struct FrameRun {
    ScriptOp op;
    uint64_t target;      // frames: how many; wait: milliseconds
    uint64_t frames = 0;  // run so far
    uint64_t elapsed = 0; // milliseconds the clock moved on so far
  };

  void OnIdle();
  bool WantsFrame();
  bool Execute(const ScriptCommand &command);
  void WriteShot(const std::string &file, std::optional<PixelView> view);
  void End();
  // A line that begins with its event and the frame count.
  JsonLine Event(const char *event) const;
  void Emit(const JsonLine &line);
  void EmitBox(const BoxRecord &box);
  void EmitMusic(const MusicRecord &music);
  void EmitQuit(int code);
  void EmitAudio(uint32_t ms);

  HeadlessHost &host_;
  RunnerProbe &probe_;
  std::vector<ScriptCommand> script_;
  size_t next_ = 0;
  std::ostream &out_;

  uint64_t frames_ = 0;
  bool frameRunning_ = false;
  DWORD tick_ = 16;
  std::optional<FrameRun> frameRun_;
  WORD pointerX_ = 0;
  WORD pointerY_ = 0;
  bool finished_ = false; // the script will run no further command
  bool ownQuit_ = false;  // the quit message is the runner's own, after the end
};

// Thrown from inside the program's loop when the script cannot go on.
struct RunnerAbort {
  std::string reason;
};
