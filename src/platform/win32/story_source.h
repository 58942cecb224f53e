// Where the files service finds the story: a folder, or an archive read straight or
// unpacked into the cache. OpenStory (files.h) chooses.
#pragma once

#include <string>

#include "platform/win32/archive_story.h"

// Opens the archive at `path` as the story; false with `error` saying why in a few words.
// `root` becomes what the service knows the story by: the archive's path and its story's
// folder inside it when it is read straight, else the folder it was unpacked to.
bool OpenStoryArchive(const std::string &path, std::string &root, std::string &error);
// Back to a folder.
void ForgetStoryArchive();
// What OpenStoryArchive made the root; empty for a folder.
const std::string &StoryArchiveRoot();
// The archive read straight whose story holds `path` (a host path the service made),
// with the path relative to its story's folder; null for any other path.
const ArchiveStory *ArchiveHolding(const std::string &path, std::string &relative);

// The archive's file name without its folder and its suffix (.zip, .tar.gz, ...): the
// name its story's saves are kept under.
std::string ArchiveStoryName(const std::string &path);
