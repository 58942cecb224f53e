// One play frame and one title frame on the software platform, as the game draws them.
#include <benchmark/benchmark.h>

#include "bench_game.h"

#include "core/frame.h"
#include "core/game_state.h"
#include "display/display_setup.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"

namespace {

// A page of the usual make-up: background, character, window and three full lines.
class StoryOnScreen : public BenchGame {
public:
  StoryOnScreen() {
    dir.Write("bmp/girl.bmp", EncodeBmp24(404, 572, [](int x, int y) {
                return (x - 202) * (x - 202) + (y - 200) * (y - 200) < 150 * 150 ? 0xE0C0A0u : 0u;
              }));
    Start();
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
