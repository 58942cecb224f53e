#include "app/desktop_main.h"

#include <cstdio>
#include <optional>

#include "app/desktop_comforts.h"
#include "core/win_main.h"
#include "platform/font_matching.h"
#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/win32.h"

int RunDesktop(const DesktopOptions &options, const std::string &gameDirectory) {
  PrepareFontMatching();
  SdlHost host(options.windowed, gameDirectory);
  std::string reason;
  if (!host.Start(reason)) {
    std::fprintf(stderr, "vnplayer: no display available (%s)\n", reason.c_str());
    return 1;
  }
  // Made once the host has SDL's video: it draws with the game's fonts.
  std::optional<DesktopComforts> comforts;
  if (!options.faithful) {
    comforts.emplace(host);
    host.SetHooks(&*comforts);
  }
  InstallHost(&host);
  char commandLine[] = "";
  const int code = WinMain(ProgramInstance(), nullptr, commandLine, SW_SHOW);
  InstallHost(nullptr);
  return code;
}
