// A picture of the story's shape for its author: one column per scenario file, its
// blocks of records in file order, choice pages as boxes of their own, every skip an
// arrow, and the records no path reaches in another colour.
#pragma once

#include <string>

#include "checker/story_checker.h"

std::string StoryGraphSvg(const StoryReport &report);
// False when the file cannot be written.
bool WriteStoryGraphSvg(const StoryReport &report, const std::string &path);
