#include "reader/slot_folder.h"

#include <unistd.h>

#include "platform/files.h"

namespace {

constexpr const char *kSaveFolder = "save";
constexpr const char *kSaveFile = "save.txt";
constexpr const char *kSlotsFolder = "slots";

// The folder descriptor of `save/` (and of `slots/` in it), made when missing; -1 when
// it cannot be had.
int SaveFolder() {
  return OwnSubfolder(WritablePlace(), kSaveFolder);
}

int SlotsFolder() {
  const int save = SaveFolder();
  if (save < 0)
    return -1;
  const int slots = OwnSubfolder(save, kSlotsFolder);
  ::close(save);
  return slots;
}

std::optional<std::string> ReadIn(int folder, const std::string &name, size_t maxBytes) {
  if (folder < 0)
    return std::nullopt;
  HostFile file = ReadFileIn(folder, name, maxBytes);
  ::close(folder);
  if (file.error != 0)
    return std::nullopt;
  return std::move(file.bytes);
}

// The write takes the folder's descriptor over.
bool WriteIn(int folder, const std::string &name, const std::string &bytes) {
  if (folder < 0)
    return false;
  WholeFileWrite file;
  return file.Replace(folder, name, 0666) && file.Write(bytes) && file.Commit();
}

// A name of the slots' own: no folder, no climbing out.
bool PlainName(const std::string &name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

std::optional<std::string> ReadGameSave() {
  return ReadIn(SaveFolder(), kSaveFile, kMaxSaveFileBytes);
}

bool WriteGameSave(const std::string &bytes) {
  return WriteIn(SaveFolder(), kSaveFile, bytes);
}

std::optional<std::string> ReadSlotFile(const std::string &name, size_t maxBytes) {
  if (!PlainName(name))
    return std::nullopt;
  return ReadIn(SlotsFolder(), name, maxBytes);
}

bool WriteSlotFile(const std::string &name, const std::string &bytes) {
  return PlainName(name) && WriteIn(SlotsFolder(), name, bytes);
}
