#include "platform/music_synth.h"

#include <algorithm>

namespace {

// FluidSynth's warnings (a channel without a preset, say) are not the player's business.
void QuietFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

} // namespace

MusicSynth::MusicSynth(const std::string &soundFont) {
  QuietFluidLog();
  loader_ = std::thread(&MusicSynth::Load, this, soundFont);
}

MusicSynth::~MusicSynth() {
  loader_.join();
  if (player_)
    delete_fluid_player(player_);
  if (synth_)
    delete_fluid_synth(synth_);
  if (settings_)
    delete_fluid_settings(settings_);
}

void MusicSynth::Load(std::string soundFont) {
  fluid_settings_t *settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  // Samples are read as presets are chosen: the large soundfont never sits whole in memory.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  // The player advances with the rendered samples, not the wall clock.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  // Music plays on a plain stereo path. Their delay lines would also keep sounding
  // after a stop: all_sounds_off ends the voices, not the effects' tails.
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t *synth = new_fluid_synth(settings);
  bool loaded = synth && fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED;

  std::lock_guard lock(mutex_);
  settings_ = settings;
  synth_ = synth;
  state_ = loaded ? State::ready : State::failed;
  if (loaded && waitingFile_)
    StartWaitingFile();
  stateChanged_.notify_all();
}

bool MusicSynth::WaitUntilReady() {
  std::unique_lock lock(mutex_);
  stateChanged_.wait(lock, [this] { return state_ != State::loading; });
  return state_ == State::ready;
}

void MusicSynth::Play(std::shared_ptr<const std::string> file, int plays) {
  std::lock_guard lock(mutex_);
  waitingFile_ = std::move(file);
  waitingPlays_ = plays;
  if (state_ == State::ready)
    StartWaitingFile();
}

void MusicSynth::Stop() {
  std::lock_guard lock(mutex_);
  waitingFile_.reset();
  if (state_ == State::ready)
    Silence();
}

void MusicSynth::Render(int16_t *stereo, int frames) {
  std::lock_guard lock(mutex_);
  if (state_ != State::ready) {
    std::fill_n(stereo, static_cast<size_t>(frames) * 2, int16_t{0});
    return;
  }
  fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

// A new player for every start: seeking an old one back to the beginning can drop
// the first note.
void MusicSynth::StartWaitingFile() {
  Silence();
  player_ = new_fluid_player(synth_);
  fluid_player_add_mem(player_, waitingFile_->data(), waitingFile_->size());
  fluid_player_set_loop(player_, waitingPlays_);
  fluid_player_play(player_);
  waitingFile_.reset();
}

// Ends the player and cuts every voice with its release. (fluid_synth_system_reset
// leaves the voices sounding.)
void MusicSynth::Silence() {
  if (player_) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  fluid_synth_all_sounds_off(synth_, -1);
}
