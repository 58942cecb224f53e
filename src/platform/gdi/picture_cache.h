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

// Pixels in the display's 565 format, top row first; never written once made.
struct Picture {
  int width;
  int height;
  std::shared_ptr<const std::vector<uint16_t>> pixels;
};

// What the file system says of a file's contents: where they live, their size, and
// when they were last written or touched. A file rewritten or replaced changes it.
struct FileStamp {
  uint64_t device;
  uint64_t inode;
  int64_t size;
  int64_t modifiedSeconds;
  int64_t modifiedNanoseconds;
  int64_t changedSeconds;
  int64_t changedNanoseconds;
  bool operator==(const FileStamp &) const = default;
};

// A file's stamp as read now. File times come from the kernel's coarse clock, so a file
// written again within the tick of its last write keeps its times: the stamp is `lasting`
// only when the last write was before the current tick, so that every later write is
// bound to change it.
struct StampReading {
  FileStamp stamp;
  bool lasting;
};

// Nothing when the path names no regular file.
std::optional<StampReading> StampOf(const std::string &path);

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

// Game names found at the path they spell exactly (in the game directory, backslashes as
// slashes). While a file is at that path, mapping the name again gives that path, since
// the mapping takes an exact spelling first: it need not walk the directories again.
class ExactNames {
public:
  struct Found {
    std::string directory; // the game directory then
    std::string path;
    std::string utf8; // the name as the host is told of it
  };
  // The name as found last, if that was in the present game directory.
  const Found *Find(const std::string &name) const;
  // What the mapping gave for `name`: kept when it is the exact spelling.
  void Note(const std::string &name, const std::string &path);

private:
  std::unordered_map<std::string, Found> found_;
};
