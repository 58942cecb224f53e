// Playing the story in a window of the desktop.
#pragma once

#include <string>

#include "app/command_line.h"

// Plays the story of the game directory, its screenshots going to `writablePlace` (see
// ChooseWritablePlace). Returns the process's exit status.
int RunDesktop(const CommandLine &line, const std::string &writablePlace);
