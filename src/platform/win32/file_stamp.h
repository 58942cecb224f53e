// The identity of a file's contents, as the file system tells it: what the picture
// cache keys decoded pictures by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
// written again within the tick of its last write keeps its times: the stamp is `reliable`
// only when the last write was before the current tick, so that every later write is
// bound to change it.
struct StampReading {
  FileStamp stamp;
  bool reliable;
};

// Nothing when the path names no regular file.
std::optional<StampReading> StampOf(const std::string &path);
