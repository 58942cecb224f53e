// One FluidSynth synth that plays one MIDI file at a time. The soundfont loads on a
// thread of its own so that start-up does not wait for it; a file asked for before
// it is ready starts when it is. Render may be called from the host's audio thread.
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

#include <fluidsynth.h>

#include "platform/host.h"

struct FluidLibrary;

class MusicSynth : public AudioSource {
public:
  static constexpr int sampleRate = 44100;
  static constexpr int endless = -1;

  explicit MusicSynth(const std::string &soundFont);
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

  // Called by tests, benchmarks and the runner: waits until the soundfont is loaded or
  // has failed to load; true when it loaded.
  bool WaitUntilReady() override;

private:
  enum class State { loading, ready, failed };

  void Load(std::string soundFont);
  // With the mutex held and the synth ready.
  void StartWaitingFile();
  void StartPlayer();
  // With the mutex held and a player.
  bool PlayedThrough() const;
  // With the mutex held, once the player has played the file through.
  void RepeatOrEnd();
  void Silence();
  void ChoosePrograms();

  std::mutex mutex_;
  std::condition_variable stateChanged_;
  State state_ = State::loading;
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
  std::thread loader_;
};
