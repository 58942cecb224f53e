// The synthesizer alone, in real time: a piece of the demo played through the desktop's
// audio output (SDL's dummy driver where there is no sound card, which still pulls the
// samples in real time), for comparison with the desktop build's CPU on a still title
// or page. The counter is the share of one core used by the whole process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <time.h>

#include "platform/dmusic/soundfont.h"
#include "platform/dmusic/synth.h"
#include "platform/sdl/audio_output.h"

namespace {

const char *const pieces[] = {"midi/title.mid", "midi/natsu.mid"};

std::shared_ptr<const std::string> ReadPiece(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return in ? std::make_shared<const std::string>(bytes.str()) : nullptr;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_SynthInRealTime(benchmark::State &state) {
  const std::string piece = std::string(VN_DEMO_STORY) + "/" + pieces[state.range(0)];
  const auto file = ReadPiece(piece);
  std::string complaint;
  const auto soundFonts = SoundFontsInOrder(CurrentSoundFontSearch(), complaint);
  if (!file || soundFonts.empty()) {
    state.SkipWithError("no piece or no soundfont");
    return;
  }
  state.SetLabel(pieces[state.range(0)] + std::string(" with ") + soundFonts.front());
  MusicSynth synth(SoundFontSearch{soundFonts.front(), "", "", ""});
  synth.WaitUntilReady();
  AudioOutput output;
  output.Attach(&synth);
  synth.Play(file, MusicSynth::kEndless);
  // What the first notes' samples cost to load is start-up, not playing.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (auto _ : state) {
    const double cpuBefore = ProcessSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["core_percent"] = 100 * (ProcessSeconds() - cpuBefore) / wall;
  }
  output.Detach();
}
BENCHMARK(BM_SynthInRealTime)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
