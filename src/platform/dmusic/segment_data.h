// What a segment holds: made by the loader, read by the performance that plays it.
#pragma once

#include <memory>
#include <string>

#include "platform/dmusic.h"

class IDirectMusicSegment8::Impl {
public:
  std::shared_ptr<const std::string> file; // the standard MIDI file's bytes
  std::string name;                        // UTF-8, as the game gave it to the loader
  MUSIC_TIME length = 0;
  DWORD repeats = 0;
};
