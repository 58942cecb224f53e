// The player's own words to the person at the terminal: one line on standard error,
// "vnplayer: " first. In the desktop (src/app, src/reader, src/platform/sdl) a failure the
// person is to hear of is returned to the code that owns standard error (false or an
// empty optional, with the reason in words), which says it here once; only the command
// line's UsageError is thrown.
#pragma once

#include <ostream>
#include <string>

void SayToUser(const std::string &message);
// The same into `err`, for code that is given its error stream.
void SayToUser(std::ostream &err, const std::string &message);
