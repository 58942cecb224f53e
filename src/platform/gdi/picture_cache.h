// Decoded pictures kept by the identity of their files, so that a picture loaded again
// (a replayed save loads the pictures of every record before it) is neither read nor
// decoded again while its file is unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/file_stamp.h"

// Pixels in the display's 565 format, top row first; never written once made.
struct Picture {
  int width;
  int height;
  std::shared_ptr<const std::vector<uint16_t>> pixels;
};

// Pictures by host path. Those that only the cache keeps alive (no bitmap or surface
// holds them) stay within a bound on their bytes, the least recently used going first;
// a picture held elsewhere costs the cache nothing and stays.
class PictureCache {
public:
  explicit PictureCache(size_t maxIdleBytes) : maxIdleBytes_(maxIdleBytes) {}

  // The picture kept for `path`, if it was decoded from a file with this stamp.
  std::optional<Picture> Find(const std::string &path, const FileStamp &stamp);
  // Replaces whatever was kept for `path`. A picture larger than the bound is not kept.
  void Keep(const std::string &path, const FileStamp &stamp, const Picture &picture);
  // The bytes of the pictures kept that nothing else holds.
  size_t IdleBytes() const;

private:
  struct Entry {
    std::string path;
    FileStamp stamp;
    Picture picture;
  };
  using Entries = std::list<Entry>; // most recently used first

  void DropIdleBeyondBound();
  Entries::iterator Drop(Entries::iterator entry);

  size_t maxIdleBytes_;
  Entries entries_;
  std::unordered_map<std::string, Entries::iterator> byPath_;
};

// The run's cache: 4 MB of pictures held by nothing else, some four full-screen ones.
PictureCache &Pictures();
