#include "platform/gdi/picture_cache.h"

namespace {

size_t BytesOf(const Picture &picture) {
  return picture.pixels->size() * sizeof(uint16_t);
}

// Held by the cache alone. (Pictures are shared on the game's thread only.)
bool IsIdle(const Picture &picture) {
  return picture.pixels.use_count() == 1;
}

} // namespace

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
