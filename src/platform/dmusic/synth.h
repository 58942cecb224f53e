// One FluidSynth synth that plays one MIDI file at a time. The soundfont loads on a
// thread of its own, started by the first file asked for, so that neither start-up
// nor a story without music waits for it; a file asked for before it is ready starts
// when it is. Render may be called from the host's audio thread; Play and Stop never
// wait for it: they leave their word for its next block of 64 frames.
// The repeats are the synth's own, not FluidSynth's endless loop, which spins without
// end inside one render on a file it cannot time: each play of a file is a player of
// its own that plays it once, and the next starts only after some audio was rendered.
// Music that the MIDI check refuses (midi_file.h) is not played, and no block sends
// FluidSynth more than kMaxEventsABlock events: every Render is bounded whatever the file.
// The legato pedal and mono mode never reach FluidSynth: every channel plays polyphonic.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fluidsynth.h>

#include "platform/dmusic/midi_density.h"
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
  // What FluidSynth's player sends, counted as it sends it, whatever the MIDI check
  // made of the file (FluidSynth reads some broken files otherwise): a piece that sends
  // more events in one block, or in one second of audio, than twice the check's caps
  // (midi_density.h), or more program switches in a second than it, is refused.
  static constexpr int kMaxEventsABlock = 2 * kMaxMidiEventsATick;
  static constexpr int kMaxEventsASecond = 2 * kMaxMidiEventsASecond;
  static constexpr int kMaxSwitchesASecond = kMaxMidiSwitchesASecond;

  // Will load the first soundfont of the search that loads.
  explicit MusicSynth(SoundFontSearch search);
  ~MusicSynth() override;
  MusicSynth(const MusicSynth &) = delete;
  MusicSynth &operator=(const MusicSynth &) = delete;

  // Starts the file (a standard MIDI file) from its beginning in place of whatever
  // plays, `plays` times over, or without end; a file the MIDI check refuses stops it.
  void Play(std::shared_ptr<const std::string> file, int plays);
  // Silences everything at once and forgets a file still waiting for the soundfont.
  void Stop();
  // Takes Play's and Stop's word first, in every block.
  void Render(int16_t *stereo, int frames) override;
  bool HasPlayed() override;

  // Called by tests, benchmarks and the runner: loads the soundfont if nothing has yet,
  // waits until it is loaded or has failed to load; true when it loaded.
  bool WaitUntilReady() override;

private:
  enum class State { Loading, Ready, Failed };
  struct Piece {
    std::shared_ptr<const std::string> file;
    std::array<int8_t, 16> programs;
    int plays;
    uint32_t lengthTicks; // as the MIDI check measured it
  };

  // With the mutex held.
  void StartLoading();
  void Load(SoundFontSearch search);
  bool LoadFirstSoundFont(const FluidLibrary &fluid, fluid_settings_t *settings,
                          fluid_synth_t *synth, SoundFontSearch search);
  // On the rendering thread, from here on; false while the synth is not ready.
  bool TakeWord();
  void StartPiece(Piece piece);
  void StartPlayer();
  // With a player.
  bool PlayedThrough();
  // Once the player has played the file through.
  void RepeatOrEnd();
  void Silence();
  void Refuse();
  void KeepFadingTail();
  void RenderPlaying(int16_t *stereo, int frames);
  void Write(int16_t *stereo, int frames);
  void MixFadingTail(int16_t *stereo, int frames);
  void ChoosePrograms(const std::array<int8_t, 16> &programs);
  static int SendEvent(void *self, fluid_midi_event_t *event);
  bool WithinCaps(fluid_midi_event_t *event);
  bool TurnsMonophonic(fluid_midi_event_t *event) const;
  bool Switches(fluid_midi_event_t *event);

  // What Play, Stop and the loader share with the rendering thread.
  std::mutex mutex_;
  std::condition_variable stateChanged_;
  State state_ = State::Loading;
  const FluidLibrary *fluid_ = nullptr; // with the synth
  fluid_settings_t *settings_ = nullptr;
  fluid_synth_t *synth_ = nullptr;
  std::optional<Piece> waiting_; // asked for, not yet started
  bool silenceAsked_ = false;
  bool hasPlayed_ = false;
  const SoundFontSearch search_;
  std::thread loader_; // started with the mutex held

  // The rendering thread's own.
  fluid_player_t *player_ = nullptr;
  std::shared_ptr<const std::string> playingFile_; // with the player
  int playsLeft_ = 0;                              // of the playing file; endless or more than 0
  int64_t framesOfThisPlay_ = 0;
  uint32_t lengthTicks_ = 0; // of the playing file, as the MIDI check measured it
  int totalTicks_ = 0;       // of the player's file, once it has loaded it
  int eventsThisWrite_ = 0;  // sent to FluidSynth in the write under way
  bool overCaps_ = false;    // the piece sent too many: it ends after the write
  int framesThisSecond_ = 0; // of the piece's audio, since the last whole second
  int eventsThisSecond_ = 0;
  int switchesThisSecond_ = 0;
  std::array<int, 16> banks_{};   // by channel: MSB << 7 | LSB
  std::array<int, 16> presets_{}; // by channel: bank << 7 | program, or -1 before the first
  std::vector<int16_t> tail_;     // the last piece's fading end, still to be heard
  size_t tailHeard_ = 0;          // samples of tail_ already rendered
};
