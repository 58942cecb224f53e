// The files of the slots: the game's save file and `save/slots/` of the story's writable
// place, every file opened beneath the place's folder, no link followed, each read only
// when it is a regular file no larger than its kind needs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

inline constexpr size_t kLargestSlotFile = 8 << 20;

// The game's save file as it is now.
std::optional<std::string> ReadGameSave();
// The game's save file replaced whole by `bytes`.
bool WriteGameSave(const std::string &bytes);
// A file of the slots' folder (made at the first write).
std::optional<std::string> ReadSlotFile(const std::string &name, size_t maxBytes);
bool WriteSlotFile(const std::string &name, const std::string &bytes);
