// Where a story's saves go when they cannot go beside it: a folder of the story's own in
// the player's data folder, named so that the same story found elsewhere (downloaded
// again, moved) finds its saves again.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Whether the game directory's save folder (or, with none, the directory itself) can be
// written: a folder, not a link, that the player may write and that is not read-only.
bool CanSaveBeside(int rootDescriptor);

// NAME-ID: the story folder's own name made safe for a file name, and a short hash of
// its scenario files (none for a missing one).
std::string StoryPlaceName(const std::string &storyFolder,
                           const std::vector<std::optional<std::string>> &scenarioFiles);

// $XDG_DATA_HOME/vnplayer/stories (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/vnplayer/stories; none without either. The arguments are the
// variables' values, null when unset.
std::optional<std::string> StoriesFolder(const char *xdgDataHome, const char *home);

// `path` and the folders above it that are missing, each made for the player alone.
bool MakeFolders(const std::string &path);

// An older launcher played the demo from a copy of its own, `stories`/../demo, with its
// save and screenshots beside it. When that copy holds the same scenario files as the
// story whose place `placeName` is about to be made, its save and screenshots are copied
// into the place, once: the place then exists.
void TakeOverCopiedDemo(const std::string &stories, const std::string &placeName);
