// Files the game could not read (too large, or not to be opened) and is about to
// replace: renamed aside first, so that a save the player cannot open is never lost to
// the default the game writes in its place.
#pragma once

#include <string>

#include "platform/files.h"

// Called by OpenGameFile after each read of `path`: a regular file refused as too large
// or that could not be opened is noted, one that was read is no longer. A FIFO, a
// directory or a link out of the story is not noted: none holds the player's save.
void NoteRead(const std::string &path, FileRefusal refusal);
// Called by a write's close just before it replaces `name` in the folder `directory` (a
// descriptor): the file there, if it is one noted, is renamed `NAME.bad-YYYYMMDD-HHMMSS`
// (local time) beside it, with one line on standard error. False when it could not be
// renamed, and then nothing may replace it.
bool SetAsideUnreadFile(int directory, const std::string &name);
