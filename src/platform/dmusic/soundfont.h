// The General MIDI soundfont the music plays with.
#pragma once

#include <optional>
#include <string>

// Called by InitAudio: the soundfont chosen with UseSoundFont, else FluidR3 when
// installed, else TimGM6mb; nothing when the file is not there.
std::optional<std::string> FindSoundFont();

// Called by tests and benchmarks: the soundfont of the next InitAudio; empty for the
// installed one.
void UseSoundFont(const std::string &path);
