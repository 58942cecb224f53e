// The folder index: arbitrary directory entry names against an arbitrary game name. The
// input is NUL-separated: the game name's Shift-JIS bytes, then the entries' names.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/win32/folder_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      pieces.emplace_back();
    else
      pieces.back() += static_cast<char>(data[i]);
  }
  // A folder's entries have names of a byte or more.
  std::vector<std::string> entries;
  for (size_t i = 1; i < pieces.size(); ++i)
    if (!pieces[i].empty())
      entries.push_back(pieces[i]);
  const FolderIndex index(entries);
  if (const std::optional<std::string> name = Cp932ToUtf8(pieces.front()))
    for (const FolderIndex::Entry &entry : index.Find(*name))
      if (entry.name.empty())
        __builtin_trap();
  return 0;
}
