// Whether a directory holds a story at all: what the checker and the player both ask
// before anything else.
#pragma once

#include <string>

// True when the file layer's game directory holds one of the scenario files.
bool HoldsAScenarioFile();

// The line that says `directory` (as the user named it) holds none.
std::string NotAStoryMessage(const std::string &directory);
