// The General MIDI soundfont the music plays with.
#pragma once

#include <string>
#include <vector>

struct SoundFontSearch {
  std::string only;         // a test's soundfont: this file or none
  std::string preferred;    // the player's choice, tried first
  std::string fluidDefault; // FluidSynth's own default-soundfont setting
  std::string root;         // put before every installed path searched (a fake tree in tests)
};

// The files to load, best first, each once, only those that are plain files beginning as
// a soundfont does: `preferred`, `fluidDefault`, Debian's, then the usual folders of other
// distributions. `complaint` says why the preferred file is left out.
std::vector<std::string> SoundFontsInOrder(const SoundFontSearch &search, std::string &complaint);

// Called by InitAudio: the search that UseSoundFont and PreferSoundFont have set up.
SoundFontSearch CurrentSoundFontSearch();

// Called by tests and benchmarks: the soundfont of the next InitAudio, alone; empty
// for the search.
void UseSoundFont(const std::string &path);
// Called by the desktop with the player's choice; empty for none.
void PreferSoundFont(const std::string &path);
