// Loading a save late in a long scenario file whose every record brings new pictures:
// the replay applies each record's rules, loading each picture on the way.
#include <benchmark/benchmark.h>

#include "bench_game.h"

#include "core/game_state.h"
#include "display/display_setup.h"
#include "save/save_file.h"
#include "scenario/scenario_reader.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"

namespace {

constexpr int kSavedRecord = 3000;

class LongStory : public BenchGame {
public:
  LongStory() {
    for (const char *name : {"bmp/bg0.bmp", "bmp/bg1.bmp"})
      dir.Write(name, EncodeBmp24(800, 600, [](int x, int y) { return uint32_t(x * 7 + y); }));
    for (const char *name : {"bmp/ch0.bmp", "bmp/ch1.bmp"})
      dir.Write(name,
                EncodeBmp24(404, 572, [](int x, int y) { return KeyedColour(0xE0C0A0, x, y); }));
    std::string records;
    for (int i = 0; i <= kSavedRecord; ++i)
      records += Sjis("ページ") + " bmp\\bg" + std::to_string(i % 2) + ".bmp 0 0 0 0 0 bmp\\ch" +
                 std::to_string(i % 2) + ".bmp E S 0\n";
    dir.Write("txt/scn01.txt", records);
    dir.Write("save/save.txt",
              std::to_string(kSavedRecord) + " 0 bmp\\bg0.bmp bmp\\ch0.bmp E midi\\a.mid 0");
    Start();
  }
};

void LoadSaveAtRecord3000(benchmark::State &state) {
  LongStory story;
  for (auto _ : state) {
    LoadSavedGame();
    if (game.recordIndex != kSavedRecord + 1)
      state.SkipWithError("the load did not reach the saved record");
  }
}
BENCHMARK(LoadSaveAtRecord3000)->Unit(benchmark::kMillisecond);

} // namespace
