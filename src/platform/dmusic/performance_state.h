// What a performance holds: the synth that plays its segments.
#pragma once

#include <memory>

#include "platform/dmusic.h"
#include "platform/dmusic/synth.h"

class IDirectMusicPerformance8::Impl {
public:
  // From InitAudio until CloseDown; attached to `host` all that time.
  std::unique_ptr<MusicSynth> synth;
  Host *host = nullptr;
};
