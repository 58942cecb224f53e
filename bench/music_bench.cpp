// The music's start-up and start costs, on the headless host with real FluidSynth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/game_state.h"
#include "music/background_music.h"
#include "platform/dmusic/performance_state.h"
#include "platform/dmusic/soundfont.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/midi_writer.h"
#include "support/temp_dir.h"

namespace {

const char *const soundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                  "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// About three minutes of a four-voice piece: some 1400 notes, 11 KB.
std::string TypicalPiece() {
  std::vector<MidiNote> notes;
  for (uint32_t beat = 0; beat < 360; ++beat)
    for (uint8_t voice = 0; voice < 4; ++voice)
      notes.push_back(
          {beat * 480 + voice * 20, 440, static_cast<uint8_t>(48 + voice * 7 + beat % 12)});
  return MidiFileBytes(notes, 48);
}

class MusicBench {
public:
  MusicBench() {
    InstallHost(&host);
    dir.Write("midi/title.mid", TypicalPiece());
    SetGameDirectory(dir.path());
    game = GameState{};
    ResetToTitle();
  }
  ~MusicBench() { UseSoundFont(""); }

  bool Audible() {
    for (int16_t sample : host.RenderAudio(64))
      if (std::abs(sample) > 100)
        return true;
    return false;
  }
  void Shutdown() {
    UnloadMusic();
    ShutdownMusic();
    host.music.clear();
  }

  HeadlessHost host;
  TempDir dir;
};

// From InitMusic, through the title's start, to the first audible sample rendered.
void BM_InitMusicToFirstAudibleSample(benchmark::State &state) {
  MusicBench bench;
  UseSoundFont(soundFonts[state.range(0)]);
  state.SetLabel(soundFonts[state.range(0)]);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    InitMusic();
    StartSceneMusic();
    while (!bench.Audible()) {
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    bench.Shutdown();
  }
}
BENCHMARK(BM_InitMusicToFirstAudibleSample)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What start-up waits for: the soundfont loads behind it.
void BM_InitMusic(benchmark::State &state) {
  MusicBench bench;
  for (auto _ : state) {
    InitMusic();
    state.PauseTiming();
    bench.Shutdown();
    state.ResumeTiming();
  }
}
// Each iteration also waits, untimed, for the load to end.
BENCHMARK(BM_InitMusic)->Iterations(20)->Unit(benchmark::kMicrosecond);

// A record's music start: load and check the file, replace the segment, start the player.
void BM_StartSceneMusic(benchmark::State &state) {
  MusicBench bench;
  InitMusic();
  musicPerformance->Internals().synth->WaitUntilReady();
  for (auto _ : state) {
    StartSceneMusic();
    bench.host.music.clear();
  }
  bench.Shutdown();
}
BENCHMARK(BM_StartSceneMusic)->Unit(benchmark::kMicrosecond);

} // namespace
