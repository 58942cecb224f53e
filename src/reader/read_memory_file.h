// The read memory of the story in play, kept in its writable place as save\pages_read.txt
// and written whole or not at all, now and then and on leaving. A file that is not one is
// passed over with one message and replaced at the next write. Two players of one story
// both keep their pages: a write adds what the file holds by then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "reader/read_memory.h"

class ReadMemoryFile {
public:
  static constexpr const char *kName = "save\\pages_read.txt";
  static constexpr size_t kLargest = 4 << 20;
  static constexpr uint32_t kWriteEveryMs = 5000;

  // `say` tells the player what went wrong, once for each thing.
  explicit ReadMemoryFile(std::function<void(const std::string &)> say) : say_(std::move(say)) {}

  // The pages read in earlier runs.
  ReadMemory Read();
  // Written when it has changed and the last write is kWriteEveryMs old.
  void Keep(const ReadMemory &memory, uint32_t now);
  // Written now when it has changed.
  void Write(const ReadMemory &memory);

private:
  std::function<void(const std::string &)> say_;
  uint64_t written_ = 0; // the revision the file holds
  uint32_t writtenAt_ = 0;
  bool failed_ = false;
};
