// Music files. The input is a MIDI file: the game's check of it, then, when the check
// takes it, the synth playing it with endless repeat for 50 ms of audio and stopping.
// A file that the synth cannot get past is a finding: an input that takes more than a
// second of the thread's CPU time aborts (a hang is libFuzzer's own timeout, -timeout=10
// in fuzz.sh: wall time, so it leaves room for a loaded machine).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "harness/fuzz_synth.h"
#include "platform/dmusic/midi_file.h"
#include "platform/dmusic/synth.h"

namespace {

constexpr int kRenderFrames = MusicSynth::kSampleRate / 20;
constexpr double kTimeBoundSeconds = 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  MusicSynth &synth = FuzzSynth("fuzz_midi");
  auto file = std::make_shared<const std::string>(reinterpret_cast<const char *>(data), size);
  if (!ReadMidiFileShape(*file))
    return 0;
  const double start = ThreadSeconds();
  synth.Play(file, MusicSynth::kEndless);
  std::vector<int16_t> samples(static_cast<size_t>(kRenderFrames) * 2);
  synth.Render(samples.data(), kRenderFrames);
  synth.Stop();
  if (ThreadSeconds() - start > kTimeBoundSeconds) {
    std::fputs("fuzz_midi: one input took more than a second of CPU time\n", stderr);
    std::abort();
  }
  return 0;
}
