/*
 * Keeps decoded pictures in a list, most recently used first, with a map from path to list
 * position; pictures over the byte bound go into a map of weak references instead. Find tries the
 * weak ones first. A lookup that reaches the list, and a Keep that adds to it, finish by dropping
 * idle entries.
 */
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

// What goes is gone before the caller decodes a picture that was not found.
std::optional<Picture> PictureCache::Find(const std::string &path, const FileStamp &stamp) {
  if (std::optional<Picture> watched = FindWatched(path, stamp))
    return watched;
  auto found = byPath_.find(path);
  if (found != byPath_.end() && !(found->second->stamp == stamp)) {
    Drop(found->second);
    found = byPath_.end();
  }
  if (found == byPath_.end()) {
    DropIdle();
    return std::nullopt;
  }
  // Splicing moves the node itself, so the iterators in byPath_ stay valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  found->second->loadedAgain = true;
  // This copy is a second owner, so DropIdle cannot take the entry for idle.
  Picture picture = found->second->picture;
  DropIdle();
  return picture;
}

void PictureCache::Keep(const std::string &path, const FileStamp &stamp, const Picture &picture) {
  if (auto found = byPath_.find(path); found != byPath_.end())
    Drop(found->second);
  watched_.erase(path);
  if (BytesOf(picture) > maxIdleBytes_) {
    std::erase_if(watched_, [](const auto &watched) { return watched.second.pixels.expired(); });
    watched_[path] = {stamp, picture.width, picture.height, picture.pixels};
    return;
  }
  // A path dropped earlier after a single load starts as loaded again, so its picture may now stay
  // while idle.
  entries_.push_front({path, stamp, picture, dropped_.count(path) > 0});
  byPath_[path] = entries_.begin();
  DropIdle();
}

size_t PictureCache::IdleBytes() const {
  size_t bytes = 0;
  for (const Entry &entry : entries_)
    if (IsIdle(entry.picture))
      bytes += BytesOf(entry.picture);
  return bytes;
}

void PictureCache::DropIdle() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (IsIdle(entry->picture) && !entry->loadedAgain) {
      dropped_.insert(entry->path);
      entry = Drop(entry);
    } else {
      ++entry;
    }
  }
  size_t idle = IdleBytes();
  // Drop returns the entry after the erased one, so the next decrement reaches the one before it.
  // With a bound of 4194304, seven idle pictures of 614400 bytes make 4300800, and dropping one
  // leaves 3686400.
  for (auto entry = entries_.end(); idle > maxIdleBytes_ && entry != entries_.begin();) {
    --entry;
    if (IsIdle(entry->picture)) {
      idle -= BytesOf(entry->picture);
      entry = Drop(entry);
    }
  }
}

std::optional<Picture> PictureCache::FindWatched(const std::string &path, const FileStamp &stamp) {
  auto found = watched_.find(path);
  if (found == watched_.end())
    return std::nullopt;
  const Watched &watched = found->second;
  // Locked before the test, so the pixels stay alive until they are returned.
  std::shared_ptr<const std::vector<uint16_t>> pixels = watched.pixels.lock();
  if (!pixels || !(watched.stamp == stamp)) {
    watched_.erase(found);
    return std::nullopt;
  }
  return Picture{watched.width, watched.height, std::move(pixels)};
}

PictureCache::Entries::iterator PictureCache::Drop(Entries::iterator entry) {
  byPath_.erase(entry->path);
  return entries_.erase(entry);
}

PictureCache &Pictures() {
  static PictureCache cache(4 << 20);
  return cache;
}
