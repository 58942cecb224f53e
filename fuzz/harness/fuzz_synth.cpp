#include "harness/fuzz_synth.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "platform/dmusic/soundfont.h"

MusicSynth &FuzzSynth(const char *target) {
  static MusicSynth synth(CurrentSoundFontSearch());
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
