#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/dmusic/midi_file.h"
#include "platform/dmusic/segment_data.h"
#include "platform/encoding.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/win32/wide_text.h"

namespace {

// DirectMusic counts a quarter note as 768 ticks.
constexpr int64_t kMusicTicksPerQuarter = 768;

// Scales file ticks to music ticks: 1920 ticks at a division of 480 are four quarter notes, and
// 1920 * 768 / 480 = 3072. The product is made in 64 bits and the result capped, as MUSIC_TIME has
// only 32.
MUSIC_TIME MusicLength(const MidiFileShape &shape) {
  int64_t length = int64_t{shape.lengthTicks} * kMusicTicksPerQuarter / shape.division;
  return static_cast<MUSIC_TIME>(std::min<int64_t>(length, INT32_MAX));
}

// The game hands back what GetCurrentDirectoryA gave it, through Shift-JIS; a story read
// from an archive has no directory on the disk to compare.
bool IsGameDirectory(const std::string &directory) {
  const std::string current = Utf8ToCp932(GameDirectory()).value_or(GameDirectory());
  std::error_code error;
  return directory == Cp932ToUtf8Lossy(current) ||
         std::filesystem::equivalent(directory, GameDirectory(), error);
}

} // namespace

// Names are mapped through the game's files, so the one directory the loader can
// search is the game directory.
HRESULT IDirectMusicLoader8::SetSearchDirectory(const GUID &, const WCHAR *directory, BOOL) {
  if (!directory)
    return E_POINTER;
  if (FaultActive("SetSearchDirectory"))
    return E_FAIL;
  auto utf8 = WideToUtf8(directory);
  if (!utf8 || !IsGameDirectory(*utf8))
    return E_FAIL;
  hasDirectory_ = true;
  return S_OK;
}

HRESULT IDirectMusicLoader8::LoadObjectFromFile(const CLSID &objectClass, const IID &iid,
                                                const WCHAR *fileName, void **object) {
  if (!object || !fileName)
    return E_POINTER;
  *object = nullptr;
  if (objectClass != CLSID_DirectMusicSegment || iid != IID_IDirectMusicSegment8)
    return E_INVALIDARG;
  auto name = WideToUtf8(fileName);
  auto gameName = name ? Utf8ToCp932(*name) : std::nullopt;
  if (!hasDirectory_ || !gameName)
    return E_FAIL;
  auto bytes = ReadGameFile(gameName->c_str(), kMaxMusicFileBytes);
  auto shape = bytes ? ReadMidiFileShape(*bytes) : std::nullopt;
  if (!shape)
    return E_FAIL;
  auto *segment = new IDirectMusicSegment8;
  segment->Internals().file = std::make_shared<const std::string>(std::move(*bytes));
  segment->Internals().name = std::move(*name);
  segment->Internals().length = MusicLength(*shape);
  *object = segment;
  return S_OK;
}
