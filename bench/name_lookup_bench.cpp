// A game name found by its case or its unpacker's spelling, not its exact one, in a
// folder of 30 and of 30,000 files: the folder is read once, not at every lookup.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

void LookUpInAFolderOf(benchmark::State &state) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/bmp");
  for (int i = 0; i < state.range(0); ++i)
    std::ofstream(dir.path() + "/bmp/picture" + std::to_string(i) + ".bmp");
  // 背景１.bmp as unzip leaves it: the raw CP932 bytes.
  std::ofstream(dir.path() + "/bmp/" + Sjis("背景１.bmp"));
  SetGameDirectory(dir.path());
  const std::string name = Sjis("BMP\\背景１.BMP");
  for (auto _ : state)
    if (!MapGamePath(name.c_str()))
      state.SkipWithError("not mapped");
}
BENCHMARK(LookUpInAFolderOf)->Arg(30)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace
