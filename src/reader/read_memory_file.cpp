/*
 * Loads the pages read and writes them back, comparing the memory's revision with the one last
 * saved to tell whether there is anything to write. Read comes first, as it sets that revision;
 * Keep then limits how often Write runs, and Write itself goes at once. What goes wrong is told
 * through the callback and play goes on.
 */
#include "reader/read_memory_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/files.h"

namespace {

std::string PathOf(const char *name) {
  return MapGamePath(name).value_or(name);
}

// Why a file that is there holds no pages read; nothing when it does, or is missing.
std::string WhyPassedOver(const HostFile &file, const ParsedReadMemory &parsed) {
  switch (file.refusal) {
  case FileRefusal::None:
    break;
  case FileRefusal::Missing:
    // No file yet is the ordinary first run and gives no message; another error is told.
    return file.error == 0 || file.error == ENOENT ? "" : std::strerror(file.error);
  case FileRefusal::TooLarge:
    return "larger than 4 MiB";
  default:
    return RefusalText(file.refusal);
  }
  if (!parsed.recognised)
    return "not a list of pages read";
  if (parsed.ignoredLines == 1)
    return "a line that is not a run of pages";
  if (parsed.ignoredLines > 1)
    return std::to_string(parsed.ignoredLines) + " lines that are not runs of pages";
  return "";
}

struct FileRead {
  HostFile file;
  ParsedReadMemory parsed;
};

FileRead ReadNamed(const char *name) {
  FileRead read;
  if (const std::optional<std::string> path = MapGamePath(name))
    read.file = ReadHostFile(*path, ReadMemoryFile::kLargest);
  if (read.file.bytes)
    read.parsed = ParseReadMemory(*read.file.bytes);
  return read;
}

} // namespace

ReadMemory ReadMemoryFile::Read() {
  FileRead read = ReadNamed(kName);
  if (const std::string why = WhyPassedOver(read.file, read.parsed); !why.empty())
    say_(PathOf(kName) + ": " + why +
         (read.parsed.recognised ? ", passed over" : ", started anew"));
  written_ = read.parsed.memory.Revision();
  return std::move(read.parsed.memory);
}

void ReadMemoryFile::Keep(const ReadMemory &memory, uint32_t now) {
  // Unsigned subtraction keeps the interval right when the clock wraps. The time is noted after a
  // failed write too, so the next try waits as long.
  if (memory.Revision() != written_ && now - writtenAt_ >= kWriteEveryMs) {
    Write(memory);
    writtenAt_ = now;
  }
}

void ReadMemoryFile::Write(const ReadMemory &memory) {
  if (memory.Revision() == written_)
    return;
  // Read again just before writing, to keep what another player has added. The merge goes to the
  // file alone, not back into the caller's memory.
  ReadMemory merged = ReadNamed(kName).parsed.memory;
  merged.Add(memory);
  // Cleared so that an older error is not given as the reason below.
  errno = 0;
  if (WriteGameFile(kName, merged.Text())) {
    // The caller's revision, not the merged copy's, as later calls compare against the caller's
    // memory.
    written_ = memory.Revision();
    return;
  }
  // Told once; the revision stays unsaved, so later calls try again silently.
  if (!std::exchange(failed_, true))
    say_("cannot write " + PathOf(kName) +
         (errno ? std::string(" (") + std::strerror(errno) + ")" : "") +
         ": the pages read are not remembered");
}
