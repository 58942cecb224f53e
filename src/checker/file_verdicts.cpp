/*
 * Judges a file by reading it under a size limit and running its decoder, and remembers the answer
 * under the host path. An empty string means nothing is wrong. Pictures and music have separate
 * caches, so one path asked for as both is judged as each.
 */
#include "checker/file_verdicts.h"

#include <memory>

#include "platform/dmusic/midi_file.h"
#include "platform/files.h"
#include "platform/gdi/bitmap_decoder.h"

namespace {

// The refusal of the game's file layer, or what the decoder says.
template <typename Decodes>
std::string Problem(const std::string &hostPath, size_t maxBytes, Decodes decodes,
                    const char *undecodable) {
  HostFile file = ReadHostFile(hostPath, maxBytes);
  // Without bytes the decoder never runs, and the reader's reason becomes the verdict.
  if (!file.bytes)
    return RefusalText(file.refusal);
  return decodes(*file.bytes) ? "" : undecodable;
}

std::string PictureVerdict(const std::string &hostPath) {
  return Problem(
      hostPath, kMaxPictureFileBytes,
      [](const std::string &bytes) {
        // Only success counts; the unique_ptr frees the decoded bitmap at once.
        return std::unique_ptr<BitmapObject>(DecodeBitmapFile(bytes)) != nullptr;
      },
      "does not decode as a bitmap");
}

std::string MusicVerdict(const std::string &hostPath) {
  return Problem(
      hostPath, kMaxMusicFileBytes,
      [](const std::string &bytes) { return ReadMidiFileShape(bytes).has_value(); },
      "is not a standard MIDI file");
}

std::string Cached(std::map<std::string, std::string> &cache, const std::string &hostPath,
                   std::string (*verdict)(const std::string &)) {
  // An empty verdict is a valid entry, so `added`, not an empty string, tells whether the file
  // still has to be judged.
  auto [entry, added] = cache.try_emplace(hostPath);
  if (added)
    entry->second = verdict(hostPath);
  return entry->second;
}

} // namespace

std::string FileVerdicts::PictureProblem(const std::string &hostPath) {
  return Cached(pictures_, hostPath, PictureVerdict);
}

std::string FileVerdicts::MusicProblem(const std::string &hostPath) {
  return Cached(music_, hostPath, MusicVerdict);
}
