#include "platform/gdi/picture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "platform/encoding.h"
#include "platform/files.h"

namespace {

// Names enough for any story; the memory of more is simply forgotten.
constexpr size_t kMaxNames = 4096;

size_t BytesOf(const Picture &picture) {
  return picture.pixels->size() * sizeof(uint16_t);
}

// Held by the cache alone. (Pictures are shared on the game's thread only.)
bool IsIdle(const Picture &picture) {
  return picture.pixels.use_count() == 1;
}

} // namespace

std::optional<StampReading> StampOf(const std::string &path) {
  // The clock first: a write after it, however soon, has a later time than it.
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  const FileStamp stamp{info.st_dev,         info.st_ino,          info.st_size,
                        info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
                        info.st_ctim.tv_nsec};
  const bool lasting =
      stamp.modifiedSeconds < now.tv_sec ||
      (stamp.modifiedSeconds == now.tv_sec && stamp.modifiedNanoseconds < now.tv_nsec);
  return StampReading{stamp, lasting};
}

std::optional<Picture> PictureCache::Find(const std::string &path, const FileStamp &stamp) {
  auto found = byPath_.find(path);
  if (found == byPath_.end())
    return std::nullopt;
  if (!(found->second->stamp == stamp)) {
    Drop(found->second);
    return std::nullopt;
  }
  entries_.splice(entries_.begin(), entries_, found->second);
  Picture picture = found->second->picture;
  DropIdleBeyondBound();
  return picture;
}

void PictureCache::Keep(const std::string &path, const FileStamp &stamp, const Picture &picture) {
  if (auto found = byPath_.find(path); found != byPath_.end())
    Drop(found->second);
  if (BytesOf(picture) > maxIdleBytes_)
    return;
  entries_.push_front({path, stamp, picture});
  byPath_[path] = entries_.begin();
  DropIdleBeyondBound();
}

size_t PictureCache::IdleBytes() const {
  size_t bytes = 0;
  for (const Entry &entry : entries_)
    if (IsIdle(entry.picture))
      bytes += BytesOf(entry.picture);
  return bytes;
}

void PictureCache::DropIdleBeyondBound() {
  size_t idle = IdleBytes();
  for (auto entry = entries_.end(); idle > maxIdleBytes_ && entry != entries_.begin();) {
    --entry;
    if (IsIdle(entry->picture)) {
      idle -= BytesOf(entry->picture);
      entry = Drop(entry);
    }
  }
}

PictureCache::Entries::iterator PictureCache::Drop(Entries::iterator entry) {
  byPath_.erase(entry->path);
  return entries_.erase(entry);
}

PictureCache &Pictures() {
  static PictureCache cache(4 << 20);
  return cache;
}

const ExactNames::Found *ExactNames::Find(const std::string &name) const {
  auto found = found_.find(name);
  if (found == found_.end() || found->second.directory != GameDirectory())
    return nullptr;
  return &found->second;
}

void ExactNames::Note(const std::string &name, const std::string &path) {
  std::optional<std::string> utf8 = Cp932ToUtf8(name);
  if (!utf8)
    return;
  std::string spelt = GameDirectory() + "/" + *utf8;
  std::replace(spelt.begin(), spelt.end(), '\\', '/');
  if (spelt != path)
    return;
  if (found_.size() >= kMaxNames)
    found_.clear();
  found_[name] = {GameDirectory(), path, *utf8};
}
