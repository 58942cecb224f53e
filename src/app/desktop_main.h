// Playing the story in a window of the desktop.
#pragma once

#include <string>

// Returns the process's exit status.
int RunDesktop(bool windowed, const std::string &gameDirectory);
