// A new picture read from the demo as a folder, as a zip of Shift-JIS names and as an lzh
// (what a page turn to a picture not yet seen adds to the decoding), and a story opened
// from each: its index built, the story found inside.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/gdi/bitmap_decoder.h"
#include "platform/headless/headless_host.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

enum Kind { Folder, Zip, Lzh };

// The demo in each form, made once.
const std::string &StoryAs(Kind kind) {
  static const TempDir copies;
  static const std::array<std::string, 3> forms = [] {
    const std::string folder = copies.path() + "/demo";
    fs::copy(VN_DEMO_STORY, folder, fs::copy_options::recursive);
    const std::string zip = copies.path() + "/demo.zip", lzh = copies.path() + "/demo.lzh";
    WriteArchive(zip, "zip", StoryFiles(VN_DEMO_STORY, "demo/"));
    const std::string command = "cd '" + copies.path() +
                                "' && LC_ALL=C.UTF-8 JAVA_TOOL_OPTIONS=-Dlha.encoding=MS932 "
                                "lha aq demo.lzh demo >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
      std::abort();
    return std::array<std::string, 3>{folder, zip, lzh};
  }();
  return forms[kind];
}

void Open(benchmark::State &state, Kind kind) {
  static HeadlessHost host;
  InstallHost(&host);
  if (const std::string why = OpenStory(StoryAs(kind)); !why.empty())
    state.SkipWithError(why.c_str());
}

void OpenTheStory(benchmark::State &state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  StoryAs(kind);
  for (auto _ : state)
    Open(state, kind);
}
BENCHMARK(OpenTheStory)->DenseRange(Folder, Lzh)->Unit(benchmark::kMillisecond);

// One of the demo's backgrounds (1.4 MB), read as the picture loader reads it.
void ReadANewPicture(benchmark::State &state) {
  Open(state, static_cast<Kind>(state.range(0)));
  for (auto _ : state)
    if (!ReadGameFile("bmp\\sky.bmp", kMaxPictureFileBytes))
      state.SkipWithError("not read");
}
BENCHMARK(ReadANewPicture)->DenseRange(Folder, Lzh)->Unit(benchmark::kMicrosecond);

} // namespace
