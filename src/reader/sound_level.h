// The music's volume as the player sets it: 0 to 100 % in steps of 10, and mute.
#pragma once

struct SoundLevel {
  int volume = 100;
  bool mute = false;
};

enum class VolumeKey { Louder, Softer, Mute };

// A step up or down also ends a mute; Mute toggles it and keeps the volume.
SoundLevel AfterVolumeKey(SoundLevel level, VolumeKey key);

// The factor on the music's samples: the square of the volume, so that each step sounds
// about as large as the one before (50 % is -12 dB); 0 when muted.
double SampleGain(SoundLevel level);
