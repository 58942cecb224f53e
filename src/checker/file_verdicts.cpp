#include "checker/file_verdicts.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/dmusic/midi_file.h"
#include "platform/gdi/bitmap_decoder.h"

namespace {

std::optional<std::string> ReadWhole(const std::string &hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    return std::nullopt;
  return bytes;
}

bool Decodes(const std::string &hostPath) {
  auto bytes = ReadWhole(hostPath);
  return bytes && std::unique_ptr<BitmapObject>(DecodeBitmapFile(*bytes)) != nullptr;
}

bool IsMidiFile(const std::string &hostPath) {
  auto bytes = ReadWhole(hostPath);
  return bytes && ReadMidiFileShape(*bytes).has_value();
}

bool Cached(std::map<std::string, bool> &cache, const std::string &hostPath,
            bool (*verdict)(const std::string &)) {
  auto [entry, added] = cache.try_emplace(hostPath, false);
  if (added)
    entry->second = verdict(hostPath);
  return entry->second;
}

} // namespace

bool FileVerdicts::PictureDecodes(const std::string &hostPath) {
  return Cached(pictures_, hostPath, Decodes);
}

bool FileVerdicts::MusicDecodes(const std::string &hostPath) {
  return Cached(music_, hostPath, IsMidiFile);
}
