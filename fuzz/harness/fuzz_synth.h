// The music targets' synth: one for the process, since the soundfont takes longer to load
// than many inputs, and the rendering thread's CPU time, whatever else the machine runs.
#pragma once

#include "platform/dmusic/synth.h"

// Aborts, naming `target`, when no soundfont is installed.
MusicSynth &FuzzSynth(const char *target);
double ThreadSeconds();
