// A story dropped on the window: whether it is one is asked of a child process that
// opens it as the command line does, so that the story in play is left as it is; the
// player then starts again on it as a new process on the same command line, the story
// changed, its settings file keeping the rest. A fresh process leaves nothing of the old
// story behind (the game's state, its files and folders, the writable place).
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/sdl/desktop_hooks.h"

// What the desktop does with a path dropped on its window: a notice when it is not a
// story; else it is opened, asked first in a game.
StoryDrop AnswerDrop(const std::string &path);

// Empty when `path` opens as a story; else what the command line says of it.
std::string WhyNotAStory(const std::string &path);

// The desktop's command line of `line` with `path` for its story, the program's name left out.
std::vector<std::string> ArgumentsFor(const CommandLine &line, const std::string &path);

// Replaces this process with the player on `path`, with the options of `line`. Returns
// only when that failed, saying why.
std::string PlayAgainOn(const CommandLine &line, const std::string &path);
