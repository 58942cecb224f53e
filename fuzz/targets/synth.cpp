// The synth's render over made-up music. The input is the division (its first two
// bytes) and the events of one track, wrapped as a standard MIDI file, so that most
// inputs reach the MIDI check's counting of events and the synth. The synth plays it
// with endless repeat for half a second of audio, pulled as the sound device does; a
// new play of it and a stop come between pulls, as the game's would. An input over a
// second of CPU time aborts (a hang is libFuzzer's own timeout, -timeout=10 in fuzz.sh).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "harness/fuzz_synth.h"
#include "platform/dmusic/synth.h"

namespace {

constexpr int kPullFrames = 2048;
constexpr int kPulls = MusicSynth::kSampleRate / 2 / kPullFrames;
constexpr double kTimeBoundSeconds = 1;

std::string BigEndian(uint32_t value, int size) {
  std::string out;
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
    out += static_cast<char>(value >> shift & 0xFF);
  return out;
}

// A division of 1 to 32767 ticks a quarter note: never SMPTE, never 0.
std::string MidiFile(const uint8_t *data, size_t size) {
  const uint32_t division = size < 2 ? 96 : (data[0] << 8 | data[1]) % 0x7FFF + 1;
  const size_t skipped = size < 2 ? size : 2;
  const std::string events(reinterpret_cast<const char *>(data) + skipped, size - skipped);
  return "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(division, 2) +
         "MTrk" + BigEndian(static_cast<uint32_t>(events.size()), 4) + events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  MusicSynth &synth = FuzzSynth("fuzz_synth");
  const auto file = std::make_shared<const std::string>(MidiFile(data, size));
  const double start = ThreadSeconds();
  std::vector<int16_t> samples(static_cast<size_t>(kPullFrames) * 2);
  synth.Play(file, MusicSynth::kEndless);
  for (int pull = 0; pull < kPulls; ++pull) {
    if (pull == kPulls / 3)
      synth.Play(file, MusicSynth::kEndless);
    if (pull == kPulls - 2)
      synth.Stop();
    synth.Render(samples.data(), kPullFrames);
  }
  if (ThreadSeconds() - start > kTimeBoundSeconds) {
    std::fputs("fuzz_synth: one input took more than a second of CPU time\n", stderr);
    std::abort();
  }
  return 0;
}
