// Opening the story a path names, as the desktop plays it: the one way in, for the
// command line and for a story dropped on the window.
#pragma once

#include <string>

// The story at `path` becomes the game directory (entered); false, with one line on
// standard error, when it is not a story.
bool EnterStory(const std::string &path);
