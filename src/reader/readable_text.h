// The page's text as a reader sees it, for the tools beside the player (the clipboard, a
// local WebSocket, a text log, the voice) and for copies out of the backlog: UTF-8, one
// line for each line the markers make (the window's own wraps joined again), the markers
// and control characters left out.
#pragma once

#include <string>
#include <vector>

#include "reader/game_view.h"

// A choice page gives its question (the page read before it, when known) and then its
// answers, numbered "1. "; the title gives its items; any other page its text.
std::string ReadableText(const GameView &view);
// One page's text, Shift-JIS with its markers, as ReadableText gives a page that is no
// choice.
std::string ReadablePage(const std::string &cp932);
// What can be chosen on the screen, one a line: a choice page's answers, numbered as
// ReadableText numbers them, or the title's items; nothing elsewhere.
std::vector<std::string> ReadableChoices(const GameView &view);
