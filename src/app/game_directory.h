// The story's directory: every game file name is relative to it, and it is the working
// directory while the game runs, as the game expects.
#pragma once

#include <string>

// False, after a message on standard error, when `directory` is not a directory.
bool EnterGameDirectory(const std::string &directory);
