#include <malloc.h>

#include <iostream>

#include "app/command_line.h"
#include "app/desktop_main.h"
#include "app/desktop_settings.h"
#include "app/story_entry.h"
#include "checker/story_checker.h"
#include "platform/console/say_to_user.h"
#include "platform/files.h"
#include "runner/headless_main.h"

namespace {

int Play(const CommandLine &line) {
  switch (line.mode) {
  case RunMode::Help:
    std::cout << UsageText(RememberedSettings().Path());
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
  if (!EnterStory(line.gameDirectory))
    return 2;
  ChooseWritablePlace();
  if (WritablePlace() != GameDirectory()) {
    const std::string &archive = StoryArchivePath();
    SayToUser((archive.empty() ? GameDirectory() : archive) +
              " cannot be written: its saves and screenshots are kept in " + WritablePlace());
  }
  return RunDesktop(line, WritablePlace());
}

} // namespace

int main(int argc, char **argv) {
  // Pictures pass through buffers of a megabyte or two while they load. Kept by malloc
  // once freed, they serve the next picture without faulting in fresh pages each time.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
  // One heap for every thread: samples freed by the audio thread serve the next
  // loaded by the game's, instead of each thread's heap growing on its own.
  mallopt(M_ARENA_MAX, 1);
  try {
    int code = Play(ParseCommandLine({argv + 1, argv + argc}));
    CloseGameFiles();
    return code;
  } catch (const UsageError &error) {
    SayToUser(error.what());
    std::cerr << UsageText(RememberedSettings().Path());
    return 2;
  }
}
