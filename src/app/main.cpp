#include <iostream>

#include "app/command_line.h"
#include "app/desktop_main.h"
#include "app/game_directory.h"
#include "app/headless_main.h"
#include "checker/story_checker.h"
#include "platform/files.h"

namespace {

int Play(const CommandLine &line) {
  switch (line.mode) {
  case RunMode::Help:
    std::cout << usageText;
    return 0;
  case RunMode::Version:
    std::cout << "vnplayer " << VNPLAYER_VERSION << "\n";
    return 0;
  case RunMode::Check:
    return RunCheck({line.gameDirectory, line.graphFile});
  case RunMode::Headless:
    return RunHeadless({line.faults, line.logOpens, line.scriptFile, line.gameDirectory});
  case RunMode::Desktop:
    break;
  }
  if (!EnterGameDirectory(line.gameDirectory))
    return 2;
  return RunDesktop(line.windowed, GameDirectory());
}

} // namespace

int main(int argc, char **argv) {
  try {
    int code = Play(ParseCommandLine({argv + 1, argv + argc}));
    CloseGameFiles();
    return code;
  } catch (const UsageError &error) {
    std::cerr << "vnplayer: " << error.what() << "\n" << usageText;
    return 2;
  }
}
