// One play frame and one title frame on the software platform, as the game draws them.
#include <benchmark/benchmark.h>

#include "core/frame.h"
#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "input/keyboard.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/win32.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

// A page of the usual make-up: background, character, window and three full lines.
class StoryOnScreen {
public:
  StoryOnScreen() {
    InstallHost(&host);
    ResetWindowing();
    game = GameState{};
    auto solid = [](uint32_t rgb) { return [rgb](int x, int y) { return x + y ? rgb : 0u; }; };
    for (const char *name : {"bmp/MW.bmp", "bmp/bar.bmp", "bmp/titlemsg.bmp", "bmp/white1.bmp",
                             "bmp/white2.bmp", "bmp/black2.bmp", "bmp/black3.bmp"})
      dir.Write(name, EncodeBmp24(700, 150, solid(0x336699)));
    dir.Write("bmp/titlemsg.bmp", EncodeBmp24(444, 17, solid(0xFFFFFF)));
    dir.Write("bmp/title.bmp", EncodeBmp24(800, 600, [](int x, int y) { return uint32_t(x * y); }));
    dir.Write("bmp/black.bmp", EncodeBmp24(800, 600, solid(0)));
    dir.Write("bmp/girl.bmp", EncodeBmp24(404, 572, [](int x, int y) {
                return (x - 202) * (x - 202) + (y - 200) * (y - 200) < 150 * 150 ? 0xE0C0A0u : 0u;
              }));
    SetGameDirectory(dir.path());
    game.moduleInstance = ProgramInstance();
    ResetToTitle();
    CreateMainWindow(ProgramInstance(), SW_SHOW);
    InitDisplay(game.mainWindow);
    InitKeyboard();
    ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\girl.bmp"));
    ApplyColorKeys();
    std::string line = "あいうえおかきくけこさしすせそたちつてとなにぬね";
    std::string text = Sjis(line + "＊" + line + "＊" + line);
    text.copy(game.text, text.size());
    StoreName(game.backgroundName, "S");
    StoreName(game.characterName, "S");
    game.musicChangePending = 0;
    game.scenarioOpen = 1;
  }
  ~StoryOnScreen() {
    ReleaseAll();
    ResetWindowing();
  }
  HeadlessHost host;
  TempDir dir;
};

void PlayFrame(benchmark::State &state) {
  StoryOnScreen story;
  game.inGame = 1;
  for (auto _ : state)
    RunFrame();
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMillisecond);

void TitleFrame(benchmark::State &state) {
  StoryOnScreen story;
  game.inGame = 0;
  game.mouseX = 400;
  game.mouseY = 380;
  for (auto _ : state)
    RunFrame();
}
BENCHMARK(TitleFrame)->Unit(benchmark::kMillisecond);

} // namespace
