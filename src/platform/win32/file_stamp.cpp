/*
 * Stamps a path either from the open archive that holds it or from stat, and judges whether a
 * later write would be sure to show.
 */
#include "platform/win32/file_stamp.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/win32/story_source.h"

std::optional<StampReading> StampOf(const std::string &path) {
  std::string relative;
  if (const ArchiveStory *archive = ArchiveHolding(path, relative)) {
    const std::optional<FileStamp> stamp = archive->StampOf(relative);
    return stamp ? std::optional<StampReading>({*stamp, true}) : std::nullopt;
  }
  // The clock first: a write after it, however soon, has a later time than it.
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  struct stat info;
  // stat follows symbolic links, so a link to a regular file gets its target's stamp.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  const FileStamp stamp{info.st_dev,         info.st_ino,          info.st_size,
                        info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
                        info.st_ctim.tv_nsec};
  // Strictly earlier only: modified at 100 s 0 ns with the clock at 100 s 4000000 ns is reliable,
  // equal times are not.
  const bool reliable =
      stamp.modifiedSeconds < now.tv_sec ||
      (stamp.modifiedSeconds == now.tv_sec && stamp.modifiedNanoseconds < now.tv_nsec);
  return StampReading{stamp, reliable};
}
