/*
 * Runs the program's own WinMain on the headless host under a script, with the event lines going
 * to standard output. The script is read and its picture paths fixed before the game directory is
 * entered, so both are taken from the starting directory; faults and host are in place before the
 * Runner calls the program. A script or game directory that fails ends the command with 2 before
 * any of the program runs.
 */
#include "runner/headless_main.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "platform/console/say_to_user.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "runner/runner.h"
#include "runner/state_json.h"

namespace {

class GameProbe : public RunnerProbe {
public:
  int Stage() override { return game.stage; }
  void AddState(JsonLine &line) override { AddGameState(line); }
  std::optional<PixelView> BackView() override {
    if (!backBuffer)
      return std::nullopt;
    return backBuffer->View();
  }
};

// The script, parsed in full; nothing on a message naming the line.
std::optional<std::vector<ScriptCommand>> ReadScript(const std::string &file) {
  std::ifstream in(file);
  if (!in) {
    SayToUser("cannot read the script " + file);
    return std::nullopt;
  }
  try {
    return ParseScript(in);
  } catch (const ScriptError &error) {
    SayToUser(file + ":" + std::to_string(error.line()) + ": " + error.what());
    return std::nullopt;
  }
}

// Pictures named in the script belong where the runner was started, not in the story.
void AnchorShotFiles(std::vector<ScriptCommand> &commands) {
  auto here = std::filesystem::current_path();
  for (auto &command : commands)
    if (command.op == ScriptOp::Shot || command.op == ScriptOp::ShotBack)
      command.name = (here / command.name).string();
}

} // namespace

int RunHeadless(const HeadlessOptions &options) {
  auto commands = ReadScript(options.scriptFile);
  if (!commands)
    return 2;
  AnchorShotFiles(*commands);
  if (!EnterGameDirectory(options.gameDirectory))
    return 2;
  for (const auto &fault : options.faults)
    SetFault(fault, true);
  // Outlives everything the program leaves behind after an abort.
  static HeadlessHost host;
  InstallHost(&host);
  GameProbe probe;
  Runner runner(host, probe, std::move(*commands), std::cout, options.logOpens);
  return runner.Run([] {
    // WinMain takes a writable string, hence an array and not a literal.
    char commandLine[] = "";
    return WinMain(ProgramInstance(), nullptr, commandLine, SW_SHOW);
  });
}
