#include "harness/fuzz_synth.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/dmusic/soundfont.h"

namespace {

// The large soundfont's samples load as each input's programs are chosen: some megabytes
// read an input, three times the rest of its time. The small one plays the same code.
constexpr const char *kSmallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

SoundFontSearch FuzzSoundFont() {
  SoundFontSearch search = CurrentSoundFontSearch();
  if (std::filesystem::exists(kSmallSoundFont))
    search.only = kSmallSoundFont;
  return search;
}

} // namespace

MusicSynth &FuzzSynth(const char *target) {
  static MusicSynth synth(FuzzSoundFont());
  static const bool ready = synth.WaitUntilReady();
  if (!ready) {
    std::fprintf(stderr, "%s: no soundfont\n", target);
    std::abort();
  }
  return synth;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
