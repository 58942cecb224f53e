/*
 * Builds the ordered list of soundfont files worth trying to load. One search record, shared by
 * the whole process, is filled in by the two setters and handed out as a copy. Without a file set
 * to be used alone, candidate paths are gathered, those whose header and size look right are kept,
 * and repeats are dropped. The list may be empty, and InitAudio then fails.
 */
#include "platform/dmusic/soundfont.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace {

SoundFontSearch &Search() {
  static SoundFontSearch search;
  return search;
}

// The size field is bytes 4 to 7, lowest first, and leaves out the file's first eight bytes: 0x10
// 0x02 0x00 0x00 reads as 16 + 512 = 528, right for a file of 536 bytes.
uint64_t RiffSize(const char head[12]) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(head);
  return bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<uint64_t>(bytes[7]) << 24;
}

// A RIFF file of form "sfbk" and of the size it gives, SF2 or SF3 alike; never waits on a FIFO or a
// device.
bool LooksLikeSoundFont(const std::string &path, std::string &why) {
  why.clear();
  // O_NONBLOCK lets the open of a FIFO return at once; the test for a plain file then turns it
  // away before anything is read.
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat status {};
  char head[12] = {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    why = "not a plain file";
  else if (read(file, head, sizeof head) != sizeof head || std::memcmp(head, "RIFF", 4) != 0 ||
           std::memcmp(head + 8, "sfbk", 4) != 0)
    why = "not a soundfont";
  else if (RiffSize(head) + 8 != static_cast<uint64_t>(status.st_size))
    why = "cut short or damaged (its size is not the one it gives)";
  close(file);
  return why.empty();
}

// The soundfonts of one folder whose names end in `extension`, in the order of their names.
std::vector<std::string> SoundFontsIn(const std::string &folder, const char *extension) {
  std::vector<std::string> found;
  std::error_code error;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  for (const auto &entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == extension)
      found.push_back(entry.path().string());
  std::sort(found.begin(), found.end());
  return found;
}

// Paths are listed whether or not they exist, and one may come up twice, by its fixed name and
// from its folder; the caller sorts out both.
std::vector<std::string> InstalledCandidates(const std::string &root) {
  std::vector<std::string> candidates;
  for (const char *path :
       {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    candidates.push_back(root + path);
  for (const auto &[folder, extension] : {std::pair{"/usr/share/soundfonts", ".sf2"},
                                          {"/usr/share/soundfonts", ".sf3"},
                                          {"/usr/share/sounds/sf2", ".sf2"},
                                          {"/usr/share/sounds/sf3", ".sf3"}})
    for (std::string &path : SoundFontsIn(root + folder, extension))
      candidates.push_back(std::move(path));
  return candidates;
}

} // namespace

std::vector<std::string> SoundFontsInOrder(const SoundFontSearch &search, std::string &complaint) {
  // Taken without a look at its header; when it is missing, nothing else is tried.
  if (!search.only.empty()) {
    if (std::filesystem::is_regular_file(search.only))
      return {search.only};
    return {};
  }
  std::vector<std::string> candidates = InstalledCandidates(search.root);
  // Goes ahead of the installed ones but behind the preferred file, which enters the list before
  // any candidate.
  if (!search.fluidDefault.empty())
    candidates.insert(candidates.begin(), search.fluidDefault);
  std::vector<std::string> files, seen;
  std::string why;
  if (!search.preferred.empty()) {
    if (LooksLikeSoundFont(search.preferred, why))
      files.push_back(search.preferred);
    else
      complaint = search.preferred + ": " + why;
  }
  for (const std::string &candidate : candidates)
    if (LooksLikeSoundFont(candidate, why))
      files.push_back(candidate);
  // The same file under two names (Debian's default-GM links) is tried once.
  std::erase_if(files, [&seen](const std::string &file) {
    // Links are resolved before comparing, and the first name met stays, so the order of
    // preference holds.
    std::error_code error;
    const std::string real = std::filesystem::weakly_canonical(file, error).string();
    if (std::find(seen.begin(), seen.end(), real) != seen.end())
      return true;
    seen.push_back(real);
    return false;
  });
  return files;
}

SoundFontSearch CurrentSoundFontSearch() {
  return Search();
}

void UseSoundFont(const std::string &path) {
  Search().only = path;
}

void PreferSoundFont(const std::string &path) {
  Search().preferred = path;
}
