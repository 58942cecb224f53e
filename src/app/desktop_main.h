// Playing the story in a window of the desktop.
#pragma once

#include <string>

struct DesktopOptions {
  bool windowed = false;
  // The original program's input exactly, without the reader comforts.
  bool faithful = false;
};

// Returns the process's exit status.
int RunDesktop(const DesktopOptions &options, const std::string &gameDirectory);
