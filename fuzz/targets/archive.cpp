// The archive story source: the input is an archive's bytes (the seeds: a zip and an lzh
// of a small story with Shift-JIS names, and a tar.gz that is unpacked into the cache),
// opened as the story; then the story's names are looked up and read through it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/temp_dir.h"

namespace {

// Names of a story as the game gives them, in Shift-JIS: the flash picture is bmp\白３.bmp.
const char *const kNames[] = {"txt\\scn01.txt",         "TXT\\SCN02.TXT",  "bmp\\MW.bmp",
                              "bmp\\\x94\x92\x82R.bmp", "midi\\title.mid", "save\\save.txt",
                              "bmp\\..\\..\\escape",    "bmp\\\x95\\.bmp"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const TempDir places;
  static HeadlessHost host;
  static const bool ready = [] {
    InstallHost(&host);
    setenv("XDG_DATA_HOME", (places.path() + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (places.path() + "/cache").c_str(), 1);
    return true;
  }();
  (void)ready;
  const std::string path = places.path() + "/story";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  if (OpenStory(path).empty())
    for (const char *name : kNames) {
      ReadGameFile(name, kMaxScenarioFileBytes);
      OtherSpellings(name);
    }
  SetGameDirectory(places.path());
  std::filesystem::remove_all(places.path() + "/cache");
  std::filesystem::remove_all(places.path() + "/data");
  return 0;
}
