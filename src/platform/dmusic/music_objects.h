// The inner parts of the music objects.
#pragma once

#include <memory>
#include <string>

#include "platform/dmusic.h"
#include "platform/dmusic/synth.h"

class IDirectMusicSegment8::Impl {
public:
  std::shared_ptr<const std::string> file; // the standard MIDI file's bytes
  std::string name;                        // UTF-8, as the game gave it to the loader
  MUSIC_TIME length = 0;
  DWORD repeats = 0;
};

class IDirectMusicPerformance8::Impl {
public:
  // From InitAudio until CloseDown; attached to `host` all that time.
  std::unique_ptr<MusicSynth> synth;
  Host *host = nullptr;
};
