/*
 * Works out the next volume and mute state after a key, and the sample factor, without keeping any
 * state.
 */
#include "reader/sound_level.h"

#include <algorithm>

namespace {
constexpr int kStep = 10;
}

SoundLevel AfterVolumeKey(SoundLevel level, VolumeKey key) {
  switch (key) {
  case VolumeKey::Louder:
  case VolumeKey::Softer: {
    // From 45, louder gives 45 / 10 * 10 + 10 = 50 and softer gives 54 / 10 * 10 - 10 = 40.
    const int step = key == VolumeKey::Louder ? kStep : -kStep;
    // A volume from the settings between two steps moves to the next one.
    const int stepped = (level.volume + (step > 0 ? 0 : kStep - 1)) / kStep * kStep + step;
    return {std::clamp(stepped, 0, 100), false};
  }
  case VolumeKey::Mute:
    return {level.volume, !level.mute};
  }
  return level;
}

double SampleGain(SoundLevel level) {
  if (level.mute)
    return 0;
  const double share = std::clamp(level.volume, 0, 100) / 100.0;
  return share * share;
}
