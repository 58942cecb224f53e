/*
 * Plays the attached source through an SDL device opened on the first attach and kept until
 * destruction. SDL's audio thread calls Pull, which lets the source render into SDL's buffer and
 * then scales it, or writes silence when there is no source. The source pointer changes under the
 * device lock, which SDL holds during the callback; the wanted gain crosses threads as an atomic.
 */
#include "platform/sdl/audio_output.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/console/say_to_user.h"
#include "platform/sdl/alsa_quiet.h"

AudioOutput::~AudioOutput() {
  if (device_ != 0)
    SDL_CloseAudioDevice(device_);
  if (triedToOpen_)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Attach(AudioSource *source) {
  if (!Open())
    return;
  SDL_LockAudioDevice(device_);
  source_ = source;
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Detach() {
  if (device_ == 0)
    return;
  SDL_LockAudioDevice(device_);
  source_ = nullptr;
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Pause(bool paused) {
  paused_ = paused;
  if (device_ != 0)
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::Pull(void *self, Uint8 *stream, int bytes) {
  AudioOutput &output = *static_cast<AudioOutput *>(self);
  if (!output.source_) {
    std::memset(stream, 0, bytes);
    return;
  }
  // A frame is two 16-bit samples: 8192 bytes are 2048 frames to render and 4096 samples to scale.
  output.source_->Render(reinterpret_cast<int16_t *>(stream), bytes / 4);
  output.ApplyGain(reinterpret_cast<int16_t *>(stream), bytes / 2);
}

void AudioOutput::ApplyGain(int16_t *stereo, int samples) {
  // Read once, so the whole buffer heads for one target even if SetGain runs meanwhile.
  const double wanted = gain_;
  if (wanted == 1 && appliedGain_ == 1)
    return;
  const double from = appliedGain_;
  const int frames = std::max(samples / 2, 1);
  for (int i = 0; i < samples; ++i) {
    // Both samples of a frame share i / 2. From 1 to 0 over 2048 frames, frame 1023 gets 0.5 and
    // the last gets 0.
    const double gain = from + (wanted - from) * std::min(1.0, (i / 2 + 1.0) / frames);
    stereo[i] = static_cast<int16_t>(std::clamp(stereo[i] * gain, -32768.0, 32767.0));
  }
  appliedGain_ = wanted;
}

bool AudioOutput::Open() {
  if (triedToOpen_)
    return device_ != 0;
  triedToOpen_ = true;
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    device_ = OpenDevice();
  if (device_ == 0) {
    // Copied before the second attempt, whose SDL calls may replace the error text.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
      device_ = OpenDevice();
    SayToUser("no sound device (" + reason + "); the music is silent");
  }
  // SDL opens devices paused: this starts the callbacks, or keeps a Pause made before opening.
  if (device_ != 0)
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return device_ != 0;
}

SDL_AudioDeviceID AudioOutput::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  // 46 ms a callback: music needs no shorter delay, and each wake-up of the audio
  // thread and of the synth has its cost (a third of the synth's CPU at half this).
  wanted.samples = 2048;
  wanted.callback = &AudioOutput::Pull;
  wanted.userdata = this;
  // No format changes are allowed, so SDL converts for the hardware and Pull can rely on this
  // layout.
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}
