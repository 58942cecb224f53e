// The entries of a folder by the names they stand for, so that a lookup that misses the
// exact spelling costs the same in a folder of 30,000 entries as in one of 30.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/entry_names.h"

class FolderIndex {
public:
  struct Entry {
    std::string name; // as the folder holds it
    EntrySpelling spelling;
    bool operator<(const Entry &other) const {
      return spelling != other.spelling ? spelling < other.spelling : name < other.name;
    }
  };

  explicit FolderIndex(const std::vector<std::string> &entryNames);
  // The entries standing for `utf8` ignoring ASCII case, best first: UTF-8 before raw
  // bytes before mojibake, then in sorted order, so the choice never depends on the
  // folder's order. Empty when none does.
  const std::vector<Entry> &Find(const std::string &utf8) const;

private:
  std::unordered_map<std::string, std::vector<Entry>> byName_;
};

// The index of `directory`, read at its first lookup and again whenever the directory
// has changed since (its modification time); null when it cannot be read.
const FolderIndex *IndexOfFolder(const std::string &directory);
