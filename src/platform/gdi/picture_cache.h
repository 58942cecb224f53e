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
#include <unordered_set>
#include <vector>

#include "platform/win32/file_stamp.h"

// Pixels in the display's 565 format, top row first; never written once made.
struct Picture {
  int width;
  int height;
  std::shared_ptr<const std::vector<uint16_t>> pixels;
};

// Pictures by host path. A picture held elsewhere (by a bitmap or a surface) costs the
// cache nothing and stays. One that only the cache keeps alive stays only once it has
// been loaded again, and then within a bound on such pictures' bytes, the least
// recently used going first: a picture loaded once and let go is mostly never loaded
// again (a page's background, a fixed picture that the display copied to read its
// colour key), while one loaded twice is likely to come back (a replayed save). One
// larger than the bound is only watched: found while something else holds it, never
// kept alive by the cache. So a skip over records that all name such a picture decodes
// it once, each record loading it while the last record's surface still holds it.
class PictureCache {
public:
  explicit PictureCache(size_t maxIdleBytes) : maxIdleBytes_(maxIdleBytes) {}

  // The picture kept for `path`, if it was decoded from a file with this stamp.
  std::optional<Picture> Find(const std::string &path, const FileStamp &stamp);
  // Replaces whatever was kept for `path`.
  void Keep(const std::string &path, const FileStamp &stamp, const Picture &picture);
  // The bytes of the pictures kept that nothing else holds.
  size_t IdleBytes() const;

private:
  struct Entry {
    std::string path;
    FileStamp stamp;
    Picture picture;
    bool loadedAgain;
  };
  using Entries = std::list<Entry>; // most recently used first
  struct Watched {
    FileStamp stamp;
    int width;
    int height;
    std::weak_ptr<const std::vector<uint16_t>> pixels;
  };

  // Idle pictures loaded only once, then the least recently used idle ones beyond the
  // bound.
  void DropIdle();
  Entries::iterator Drop(Entries::iterator entry);
  std::optional<Picture> FindWatched(const std::string &path, const FileStamp &stamp);

  size_t maxIdleBytes_;
  Entries entries_;
  std::unordered_map<std::string, Entries::iterator> byPath_;
  std::unordered_set<std::string> dropped_;          // paths whose picture went when let go
  std::unordered_map<std::string, Watched> watched_; // the pictures larger than the bound
};

// The run's cache: 4 MB of pictures held by nothing else, some four full-screen ones.
PictureCache &Pictures();
