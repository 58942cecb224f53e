// Game files: the names the game gives (Shift-JIS, backslashes, relative to the game
// directory) mapped to host paths, and opened as the game expects.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// Called by the app and the runner before WinMain: `directory` becomes the working
// directory and the one every game name is relative to. False, after a message on
// standard error, when it is not a directory that can be entered.
bool EnterGameDirectory(const std::string &directory);
// Called by tests and the checker: the directory every game name is relative to, without
// entering it.
void SetGameDirectory(const std::string &directory);
const std::string &GameDirectory();

// The host path of a game name: backslash to slash, CP932 to UTF-8, each component
// matched exactly and then ignoring case. Nothing for an absolute name, one that
// climbs out of the game directory, or one that does not decode. A missing last
// component keeps its own spelling (a file about to be written).
std::optional<std::string> MapGamePath(const char *name);

// The game's formatted file input and output. Reading is text mode: a stream over the
// file's bytes up to the first 0x1A. Writing ("w") goes to a temporary file in the same
// directory that replaces the old file only when it is closed after every byte was
// written, so that a failed or interrupted write never loses the old file.
FILE *OpenGameFile(const char *name, const char *mode);

// Called by the loaders of pictures and music: the whole file, or nothing.
std::optional<std::string> ReadGameFile(const char *name);

// Called by tests and the runner: the game's streams opened and not yet closed.
int OpenGameFileCount();
// Called by main once the program has ended: closes the streams the game left open (the
// scenario file), as the C runtime does at exit.
void CloseGameFiles();
