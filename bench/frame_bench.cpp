// One play frame and one title frame on the software platform, as the game draws them:
// drawn in full, and drawn exactly as the frame before (which the back buffer skips).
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

// Asking for the back buffer's pixels makes it forget how they were drawn: the next
// frame draws every step.
void DrawnFrames(benchmark::State &state) {
  for (auto _ : state) {
    backBuffer->Pixels();
    RunFrame();
  }
}

void StillFrames(benchmark::State &state) {
  for (auto _ : state)
    RunFrame();
}

void PlayFrame(benchmark::State &state) {
  StoryOnScreen story;
  game.inGame = 1;
  DrawnFrames(state);
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMillisecond);

void StillPlayFrame(benchmark::State &state) {
  StoryOnScreen story;
  game.inGame = 1;
  StillFrames(state);
}
BENCHMARK(StillPlayFrame)->Unit(benchmark::kMillisecond);

void StartTitle() {
  game.inGame = 0;
  game.mouseX = 400;
  game.mouseY = 380;
}

void TitleFrame(benchmark::State &state) {
  StoryOnScreen story;
  StartTitle();
  DrawnFrames(state);
}
BENCHMARK(TitleFrame)->Unit(benchmark::kMillisecond);

void StillTitleFrame(benchmark::State &state) {
  StoryOnScreen story;
  StartTitle();
  StillFrames(state);
}
BENCHMARK(StillTitleFrame)->Unit(benchmark::kMillisecond);

} // namespace
