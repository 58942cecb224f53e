#include "app/desktop_main.h"

#include <cstdio>

#include "core/win_main.h"
#include "platform/gdi/font_matching.h"
#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/win32.h"

int RunDesktop(bool windowed, const std::string &gameDirectory) {
  PrepareFontMatching();
  SdlHost host(windowed, gameDirectory);
  std::string reason;
  if (!host.Start(reason)) {
    std::fprintf(stderr, "vnplayer: no display available (%s)\n", reason.c_str());
    return 1;
  }
  InstallHost(&host);
  char commandLine[] = "";
  const int code = WinMain(ProgramInstance(), nullptr, commandLine, SW_SHOW);
  InstallHost(nullptr);
  return code;
}
