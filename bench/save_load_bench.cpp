// Loading a save late in a long scenario file whose every record brings new pictures:
// the replay applies each record's rules, loading each picture on the way.
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "input/keyboard.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/win32.h"
#include "save/save_file.h"
#include "scenario/scenario_reader.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

constexpr int savedRecord = 3000;

class LongStory {
public:
  LongStory() {
    InstallHost(&host);
    ResetWindowing();
    game = GameState{};
    auto keyed = [](uint32_t rgb) { return [rgb](int x, int y) { return x + y ? rgb : 0u; }; };
    for (const char *name :
         {"bmp/MW.bmp", "bmp/bar.bmp", "bmp/titlemsg.bmp", "bmp/white1.bmp", "bmp/white2.bmp",
          "bmp/black2.bmp", "bmp/black3.bmp", "bmp/title.bmp", "bmp/black.bmp"})
      dir.Write(name, EncodeBmp24(444, 150, keyed(0x336699)));
    for (const char *name : {"bmp/bg0.bmp", "bmp/bg1.bmp"})
      dir.Write(name, EncodeBmp24(800, 600, [](int x, int y) { return uint32_t(x * 7 + y); }));
    for (const char *name : {"bmp/ch0.bmp", "bmp/ch1.bmp"})
      dir.Write(name, EncodeBmp24(404, 572, keyed(0xE0C0A0)));
    std::string records;
    for (int i = 0; i <= savedRecord; ++i)
      records += Sjis("ページ") + " bmp\\bg" + std::to_string(i % 2) + ".bmp 0 0 0 0 0 bmp\\ch" +
                 std::to_string(i % 2) + ".bmp E S 0\n";
    dir.Write("txt/scn01.txt", records);
    dir.Write("save/save.txt",
              std::to_string(savedRecord) + " 0 bmp\\bg0.bmp bmp\\ch0.bmp E midi\\a.mid 0");
    SetGameDirectory(dir.path());
    game.moduleInstance = ProgramInstance();
    ResetToTitle();
    CreateMainWindow(ProgramInstance(), SW_SHOW);
    InitDisplay(game.mainWindow);
    InitKeyboard();
  }
  ~LongStory() {
    ReleaseAll();
    ResetWindowing();
  }
  HeadlessHost host;
  TempDir dir;
};

void LoadSaveAtRecord3000(benchmark::State &state) {
  LongStory story;
  for (auto _ : state) {
    LoadSavedGame();
    if (game.recordIndex != savedRecord + 1)
      state.SkipWithError("the load did not reach the saved record");
  }
}
BENCHMARK(LoadSaveAtRecord3000)->Unit(benchmark::kMillisecond);

} // namespace
