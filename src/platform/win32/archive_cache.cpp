/*
 * Unpacks an archive's story into a cache folder named after the archive's path, size and
 * modification time, and finds it there on later runs. UnpackIntoCache drives the rest: it looks
 * for a finished folder, adds up the sizes the headers claim, has older stories removed, writes
 * the members into a partial folder and then renames that. The rename comes last, so a story being
 * unpacked is not yet found under its final name. The members' headers must have been read before,
 * because their ordinals decide what is written.
 */
#include "platform/win32/archive_cache.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "platform/files.h"
#include "platform/gdi/bitmap_decoder.h"
#include "platform/win32/archive_reader.h"
#include "platform/win32/beneath.h"
#include "platform/win32/writable_place.h"

namespace fs = std::filesystem;

namespace {

// The largest file of any kind a story may hold.
constexpr size_t kMaxMemberBytes =
    std::max({kMaxScenarioFileBytes, kMaxPictureFileBytes, kMaxMusicFileBytes});

// The archive's place and version: a changed or moved archive is unpacked again.
std::string KeyOf(const std::string &path, const struct stat &info) {
  // FNV-1a over the path's bytes gives a name of fixed length without slashes, whatever the path
  // holds.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : path)
    hash = (hash ^ c) * 1099511628211ull;
  // The hash takes 16 characters, each number at most 20 and the nanoseconds nine, so the key
  // fits. An archive of 1000 bytes changed at 5 s and 7 ns ends in "-1000-5.000000007".
  char key[96];
  std::snprintf(key, sizeof key, "%016llx-%lld-%lld.%09ld", static_cast<unsigned long long>(hash),
                static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                info.st_mtim.tv_nsec);
  return key;
}

int64_t SizeOf(const fs::path &folder) {
  int64_t total = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error))
      total += static_cast<int64_t>(it->file_size(error));
  return total;
}

// A size of -1 (none claimed) counts as 0, so 500, -1 and 300 make 800. The sum is only an
// estimate; the budget in WriteMember counts the real bytes.
int64_t ClaimedBytes(const ArchiveMembers &members, const std::string &prefix) {
  int64_t total = 0;
  for (const auto &[name, member] : members.files)
    if (name.compare(0, prefix.size(), prefix) == 0)
      total += std::max<int64_t>(member.size, 0);
  return total;
}

// Makes `relative`'s folders beneath `base`, none through a link.
bool MakeFoldersBeneath(int base, const std::string &relative) {
  // For "a/b/c.txt" this makes "a" in ".", then "b" in "a"; the last component is the file and is
  // left to the caller.
  for (size_t slash = relative.find('/'); slash != std::string::npos;
       slash = relative.find('/', slash + 1)) {
    const std::string folder = relative.substr(0, slash);
    const size_t last = folder.rfind('/');
    const int parent = OpenBeneath(base, last == std::string::npos ? "." : folder.substr(0, last),
                                   O_PATH | O_DIRECTORY);
    if (parent < 0)
      return false;
    // Members share folders, so one that exists already is fine. errno is read before close, which
    // may change it.
    const bool made =
        mkdirat(parent, folder.substr(last + 1).c_str(), 0700) == 0 || errno == EEXIST;
    ::close(parent);
    if (!made)
      return false;
  }
  return true;
}

// One member written beneath `base`; `budget` the bytes the story may still take.
const char *WriteMember(ArchiveReader &reader, int base, const std::string &relative,
                        int64_t &budget) {
  if (!MakeFoldersBeneath(base, relative))
    return "cannot be unpacked";
  // O_EXCL makes the open fail where the name exists, so no member is written over another's file.
  const int file = OpenBeneath(base, relative, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (file < 0)
    return "cannot be unpacked";
  bool tooLarge = false;
  int64_t written = 0;
  // A block that would pass the budget is counted but not written, and returning false stops
  // Stream.
  const bool done = reader.Stream(kMaxMemberBytes, tooLarge, [&](const char *bytes, size_t size) {
    written += static_cast<int64_t>(size);
    return written <= budget && ::write(file, bytes, size) == static_cast<ssize_t>(size);
  });
  ::close(file);
  // With 100 left and two blocks of 60, `written` is 120 and the budget becomes -20, which marks
  // the cap as passed. Later members only subtract, so it stays negative.
  budget -= written;
  if (done)
    return nullptr;
  // Removes what was written of a member that did not come through whole.
  unlinkat(base, relative.c_str(), 0);
  return tooLarge     ? "larger than any file of a story"
         : budget < 0 ? "over the cache's cap"
                      : "damaged";
}

// The members `members` kept (no link, no second of a name) beneath `prefix`.
bool Unpack(int descriptor, int64_t size, const ArchiveMembers &members, const std::string &prefix,
            const fs::path &into, UnpackedStory &unpacked) {
  const int base = ::open(into.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (base < 0)
    return false;
  // The names must be read the way they were for `members`, or the lookups below would not match.
  ArchiveReader reader(descriptor, size, members.lzhNames);
  int64_t budget = kMaxCacheBytes;
  for (int64_t ordinal = 0; reader.Next() && ordinal < kMaxArchiveMembers; ++ordinal) {
    const std::string plain = PlainMemberName(reader.Current().name);
    const auto kept = members.files.find(plain);
    // The ordinal tells members of one name apart: with "a.txt" at 3 and 7 the map holds 3, so 7
    // is skipped.
    if (kept == members.files.end() || kept->second.ordinal != ordinal ||
        plain.compare(0, prefix.size(), prefix) != 0)
      continue;
    // A member that cannot be written is noted and the others go on; damage also sets the reader's
    // error, which ends the loop and fails the whole.
    if (const char *why = WriteMember(reader, base, plain.substr(prefix.size()), budget))
      unpacked.passedOver.push_back(plain + ": " + why);
  }
  ::close(base);
  return reader.Error().empty() && budget >= 0;
}

} // namespace

void MakeRoomInCache(const std::string &cache, int64_t needed, int64_t cap) {
  struct Kept {
    fs::file_time_type used;
    fs::path folder;
    int64_t bytes;
  };
  std::vector<Kept> kept;
  int64_t total = 0;
  std::error_code error;
  for (const fs::directory_entry &entry : fs::directory_iterator(cache, error)) {
    // Loose files and links in the cache are neither counted nor removed.
    if (!entry.is_directory(error) || entry.is_symlink(error))
      continue;
    // The folder's write time serves as its last use, since UnpackIntoCache renews it on each
    // find.
    kept.push_back({entry.last_write_time(error), entry.path(), SizeOf(entry.path())});
    total += kept.back().bytes;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.used < b.used; });
  // With a cap of 100, 30 needed and stories of 50 (older) and 40, 120 is too much; removing the
  // older leaves 70, and the other stays.
  for (const Kept &old : kept) {
    if (total + needed <= cap)
      break;
    fs::remove_all(old.folder, error);
    total -= old.bytes;
  }
}

std::optional<std::string> CacheFolder(const char *xdgCacheHome, const char *home) {
  // An empty or relative value is passed over, so "cache" here falls through to `home`.
  if (xdgCacheHome && xdgCacheHome[0] == '/')
    return std::string(xdgCacheHome) + "/vnplayer";
  if (home && home[0] == '/')
    return std::string(home) + "/.cache/vnplayer";
  return std::nullopt;
}

bool UnpackIntoCache(const std::string &cache, int descriptor, const struct stat &info,
                     const std::string &path, const ArchiveMembers &members,
                     const std::string &folder, UnpackedStory &unpacked, std::string &error) {
  // The slash keeps "a/story2/x" from matching the folder "a/story".
  const std::string prefix = folder.empty() ? "" : folder + "/";
  const fs::path kept = fs::path(cache) / KeyOf(path, info);
  unpacked.folder = (kept / "story").string();
  std::error_code ignored;
  // A find leaves `passedOver` as it came, since no member is read.
  if (fs::is_directory(unpacked.folder, ignored) && !fs::is_symlink(kept, ignored)) {
    fs::last_write_time(kept, fs::file_time_type::clock::now(), ignored);
    return true;
  }
  const int64_t claimed = ClaimedBytes(members, prefix);
  // Tested before MakeRoomInCache, so an archive that cannot fit does not cost the other stories
  // their place.
  if (claimed > kMaxCacheBytes || !MakeFolders(cache)) {
    error = claimed > kMaxCacheBytes ? "is too large to unpack" : "cannot be unpacked in " + cache;
    return false;
  }
  MakeRoomInCache(cache, claimed, kMaxCacheBytes);
  // The process number keeps two players from writing into one partial folder, and lying beside
  // `kept` lets a plain rename finish the job.
  const fs::path partial = kept.string() + ".partial-" + std::to_string(getpid());
  fs::remove_all(partial, ignored);
  bool done = fs::create_directories(partial / "story", ignored) &&
              Unpack(descriptor, info.st_size, members, prefix, partial / "story", unpacked);
  if (done)
    fs::rename(partial, kept, ignored);
  // After a successful rename nothing is left here; after a failed one this clears the leftovers.
  fs::remove_all(partial, ignored);
  // Another player of the same archive may have unpacked it meanwhile.
  if (!done || !fs::is_directory(unpacked.folder, ignored)) {
    // `done` here means the members were unpacked but the folder did not reach its final name.
    error = done ? "cannot be unpacked in " + cache : "is damaged, or too large to unpack";
    return false;
  }
  return true;
}
