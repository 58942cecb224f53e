/*
 * Remembers names whose converted spelling, joined to the game directory, equals the path they
 * mapped to; Find answers from that memory only while the game directory is the same.
 */
#include "platform/win32/exact_names.h"

#include <algorithm>
#include <optional>

#include "platform/encoding.h"
#include "platform/files.h"

namespace {

// Names enough for any story; the memory of more is simply forgotten.
constexpr size_t kMaxNames = 4096;

} // namespace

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
  // Emptying the memo ends the life of every pointer Find has returned.
  if (found_.size() >= kMaxNames)
    found_.clear();
  found_[name] = {GameDirectory(), path, *utf8};
}
