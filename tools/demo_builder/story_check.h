// What a story must be for the player to show it as its author means it. Throws on the
// first fault, naming the file and line.
#pragma once

#include <string>
#include <vector>

#include "scenario.h"

// Pages, choices and branches of every file, and every picture and piece of music
// named, checked against the built story in `storyDir`.
void CheckStory(const std::vector<Scenario> &files, const std::string &storyDir);
