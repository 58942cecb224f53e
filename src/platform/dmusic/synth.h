// One FluidSynth synth that plays one MIDI file at a time. The soundfont loads on a
// thread of its own, started by the first file asked for, so that neither start-up
// nor a story without music waits for it; a file asked for before it is ready starts
// when it is. Render may be called from the host's audio thread.
// The repeats are the synth's own, not FluidSynth's endless loop, which spins without
// end inside one render on a file it cannot time: each play of a file is a player of
// its own that plays it once, and the next starts only after some audio was rendered,
// so that every Render is bounded whatever the file.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fluidsynth.h>

#include "platform/dmusic/soundfont.h"
#include "platform/host.h"

struct FluidLibrary;

class MusicSynth : public AudioSource {
public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kEndless = -1;

  // The synth's own level: the demo's pieces peak at -6 to -1 dBFS on both Debian
  // soundfonts (FluidSynth's 0.2 left them near -21).
  static constexpr double kGain = 1.45;
  // A stop or a new piece ends the old one over this many frames (5 ms), not in one step.
  static constexpr int kFadeFrames = kSampleRate / 200;

  // Will load the first soundfont of the search that loads.
  explicit MusicSynth(SoundFontSearch search);
  ~MusicSynth() override;
  MusicSynth(const MusicSynth &) = delete;
  MusicSynth &operator=(const MusicSynth &) = delete;

  // Starts the file (a standard MIDI file) from its beginning in place of whatever
  // plays, `plays` times over, or without end.
  void Play(std::shared_ptr<const std::string> file, int plays);
  // Silences everything at once and forgets a file still waiting for the soundfont.
  void Stop();
  void Render(int16_t *stereo, int frames) override;
  bool HasPlayed() override;

  // Called by tests, benchmarks and the runner: loads the soundfont if nothing has yet,
  // waits until it is loaded or has failed to load; true when it loaded.
  bool WaitUntilReady() override;

private:
  enum class State { Loading, Ready, Failed };

  // With the mutex held.
  void StartLoading();
  void Load(SoundFontSearch search);
  bool LoadFirstSoundFont(const FluidLibrary &fluid, fluid_settings_t *settings,
                          fluid_synth_t *synth, SoundFontSearch search);
  // With the mutex held and the synth ready.
  void StartWaitingFile();
  void StartPlayer();
  // With the mutex held and a player.
  bool PlayedThrough() const;
  // With the mutex held, once the player has played the file through.
  void RepeatOrEnd();
  void Silence();
  void KeepFadingTail();
  void RenderPlaying(int16_t *stereo, int frames);
  void MixFadingTail(int16_t *stereo, int frames);
  void ChoosePrograms();

  std::mutex mutex_;
  std::condition_variable stateChanged_;
  State state_ = State::Loading;
  const FluidLibrary *fluid_ = nullptr; // with the synth
  fluid_settings_t *settings_ = nullptr;
  fluid_synth_t *synth_ = nullptr;
  fluid_player_t *player_ = nullptr;
  std::shared_ptr<const std::string> waitingFile_;
  std::shared_ptr<const std::string> playingFile_; // with the player
  int playsLeft_ = 0;                              // of the playing file; endless or more than 0
  int64_t framesOfThisPlay_ = 0;
  std::array<int8_t, 16> waitingPrograms_{};
  int waitingPlays_ = 0;
  bool hasPlayed_ = false;
  std::vector<int16_t> tail_; // the last piece's fading end, still to be heard
  size_t tailHeard_ = 0;      // samples of tail_ already rendered
  const SoundFontSearch search_;
  std::thread loader_; // started with the mutex held
};
