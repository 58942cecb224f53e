// The music's way out: SDL's audio device at 44100 Hz, stereo, 16 bits, pulling
// samples from the attached source on SDL's audio thread. Without a device that
// opens, SDL's dummy driver takes the samples and the game plays silent.
#pragma once

#include <SDL.h>

#include <atomic>

#include "platform/host.h"

class AudioOutput {
public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput &) = delete;
  AudioOutput &operator=(const AudioOutput &) = delete;
  ~AudioOutput();

  // Opens the device on the first attach.
  void Attach(AudioSource *source);
  // Returns once the audio thread no longer uses the source.
  void Detach();
  // The factor on every sample from now on (1 leaves them as they are); the change is
  // spread over one buffer so that it does not click.
  void SetGain(double gain) { gain_ = gain; }
  // Holds the music where it is, or lets it go on.
  void Pause(bool paused);

private:
  static void Pull(void *self, Uint8 *stream, int bytes);
  void ApplyGain(int16_t *stereo, int samples);
  bool Open();
  SDL_AudioDeviceID OpenDevice();

  SDL_AudioDeviceID device_ = 0;
  bool triedToOpen_ = false;
  AudioSource *source_ = nullptr; // guarded by the device lock
  std::atomic<double> gain_ = 1;
  double appliedGain_ = 1; // on the audio thread
  bool paused_ = false;
};
