// The scripted runner's scripts: one command a line, parsed in full before anything runs.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

enum class ScriptOp {
  Move,
  Click,
  RightClick,
  KeyDown,
  KeyUp,
  Frames,
  Wait,
  Settle,
  Tick,
  Clock,
  Answer,
  Activate,
  Close,
  Shot,
  ShotBack,
  State,
  Resources,
  Audio,
  Fail,
  Heal,
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::State;
  int line = 0; // where it was written, counted from 1
  uint32_t number =
      0;            // move's X, frames' N, the MS of wait, tick, clock and audio, activate's 0 or 1
  uint32_t y = 0;   // move's Y
  uint8_t key = 0;  // down and up: a DirectInput key code
  bool ok = false;  // answer: ok rather than cancel
  std::string name; // the file of shot and shotback, the operation of fail and heal
};

// A malformed line: nothing of the script may run.
class ScriptError : public std::runtime_error {
public:
  ScriptError(int line, const std::string &message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

private:
  int line_;
};

// Throws ScriptError for the first malformed line. `press KEY` becomes its three
// commands: down, frames 1, up.
std::vector<ScriptCommand> ParseScript(std::istream &in);
