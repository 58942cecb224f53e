// Solid archives (a 7z, a compressed tar) reach a member only by inflating every one
// before it: their story is unpacked once into the player's cache and played from there
// while the archive is unchanged. The cache is capped; the stories used longest ago go
// first.
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/win32/archive_members.h"

inline constexpr int64_t kMaxCacheBytes = int64_t{1} << 30;

// $XDG_CACHE_HOME/vnplayer (an absolute XDG_CACHE_HOME only), else $HOME/.cache/vnplayer;
// none without either. The arguments are the variables' values, null when unset.
std::optional<std::string> CacheFolder(const char *xdgCacheHome, const char *home);

// Removes the stories of `cache` used longest ago until `needed` more bytes fit under
// `cap`.
void MakeRoomInCache(const std::string &cache, int64_t needed, int64_t cap);

struct UnpackedStory {
  std::string folder;                  // the story's folder in the cache
  std::vector<std::string> passedOver; // members not unpacked, "NAME: why"
};

// The story in `folder` of the archive (`descriptor`, `info`, at `path`) unpacked into
// `cache`, or found there from an earlier run; false with `error` when it cannot be.
bool UnpackIntoCache(const std::string &cache, int descriptor, const struct stat &info,
                     const std::string &path, const ArchiveMembers &members,
                     const std::string &folder, UnpackedStory &unpacked, std::string &error);
