#include "platform/music_synth.h"

#include <algorithm>
#include <cstdio>

#include "platform/music_fluid_library.h"
#include "platform/music_midi_file.h"

namespace {

// FluidSynth's warnings (a channel without a preset, say) are not the player's business,
// nor its errors: a soundfont that fails to load is told in one line of our own.
void QuietFluidLog(const FluidLibrary &fluid) {
  static std::once_flag once;
  std::call_once(once, [&fluid] {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid.setLogFunction(level, nullptr, nullptr);
  });
}

} // namespace

MusicSynth::MusicSynth(SoundFontSearch search) {
  loader_ = std::thread(&MusicSynth::Load, this, std::move(search));
}

MusicSynth::~MusicSynth() {
  loader_.join();
  if (player_)
    fluid_->deletePlayer(player_);
  if (synth_)
    fluid_->deleteSynth(synth_);
  if (settings_)
    fluid_->deleteSettings(settings_);
}

void MusicSynth::Load(SoundFontSearch search) {
  const FluidLibrary *fluid = Fluid();
  if (!fluid) {
    std::lock_guard lock(mutex_);
    state_ = State::failed;
    stateChanged_.notify_all();
    return;
  }
  QuietFluidLog(*fluid);
  fluid_settings_t *settings = fluid->newSettings();
  fluid->settingsSetNum(settings, "synth.sample-rate", sampleRate);
  // Samples are read as presets are chosen: the large soundfont never sits whole in memory.
  fluid->settingsSetInt(settings, "synth.dynamic-sample-loading", 1);
  // The player advances with the rendered samples, not the wall clock.
  fluid->settingsSetStr(settings, "player.timing-source", "sample");
  // A reset between repeats would give every channel a preset again (and its samples).
  fluid->settingsSetInt(settings, "player.reset-synth", 0);
  // Music plays on a plain stereo path. Their delay lines would also keep sounding
  // after a stop: all_sounds_off ends the voices, not the effects' tails.
  fluid->settingsSetInt(settings, "synth.reverb.active", 0);
  fluid->settingsSetInt(settings, "synth.chorus.active", 0);
  fluid->settingsSetNum(settings, "synth.gain", gain);
  fluid_synth_t *synth = fluid->newSynth(settings);
  const bool loaded = synth && LoadFirstSoundFont(*fluid, settings, synth, std::move(search));

  std::lock_guard lock(mutex_);
  fluid_ = fluid;
  settings_ = settings;
  synth_ = synth;
  state_ = loaded ? State::ready : State::failed;
  if (loaded && waitingFile_)
    StartWaitingFile();
  stateChanged_.notify_all();
}

// A soundfont can look right and still fail to load (cut short, say): the next one plays.
bool MusicSynth::LoadFirstSoundFont(const FluidLibrary &fluid, fluid_settings_t *settings,
                                    fluid_synth_t *synth, SoundFontSearch search) {
  char *fluidDefault = nullptr;
  if (search.only.empty() &&
      fluid.settingsGetStrDefault(settings, "synth.default-soundfont", &fluidDefault) == FLUID_OK &&
      fluidDefault)
    search.fluidDefault = fluidDefault;
  std::string complaint;
  const std::vector<std::string> files = SoundFontsInOrder(search, complaint);
  if (!complaint.empty())
    std::fprintf(stderr, "vnplayer: soundfont %s; the installed one plays\n", complaint.c_str());
  for (const std::string &file : files) {
    // No presets yet: each piece chooses those of the channels it plays.
    if (fluid.synthSoundFontLoad(synth, file.c_str(), 0) != FLUID_FAILED)
      return true;
    if (file == search.preferred)
      std::fprintf(stderr, "vnplayer: soundfont %s cannot be loaded; the installed one plays\n",
                   file.c_str());
  }
  return false;
}

bool MusicSynth::WaitUntilReady() {
  std::unique_lock lock(mutex_);
  stateChanged_.wait(lock, [this] { return state_ != State::loading; });
  return state_ == State::ready;
}

void MusicSynth::Play(std::shared_ptr<const std::string> file, int plays) {
  std::optional<MidiFileShape> shape = ReadMidiFileShape(*file);
  std::lock_guard lock(mutex_);
  waitingFile_ = std::move(file);
  if (shape)
    waitingPrograms_ = shape->channelPrograms;
  else
    waitingPrograms_.fill(-1);
  waitingPlays_ = plays;
  if (state_ == State::ready)
    StartWaitingFile();
}

bool MusicSynth::HasPlayed() {
  std::lock_guard lock(mutex_);
  return hasPlayed_;
}

void MusicSynth::Stop() {
  std::lock_guard lock(mutex_);
  waitingFile_.reset();
  if (state_ == State::ready)
    Silence();
}

void MusicSynth::Render(int16_t *stereo, int frames) {
  std::lock_guard lock(mutex_);
  // Without a player every voice is off (Silence cuts them): nothing to synthesize.
  if (state_ != State::ready || !player_)
    std::fill_n(stereo, static_cast<size_t>(frames) * 2, int16_t{0});
  else
    fluid_->synthWriteS16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
  MixFadingTail(stereo, frames);
}

void MusicSynth::MixFadingTail(int16_t *stereo, int frames) {
  const size_t count = std::min(tail_.size() - tailHeard_, static_cast<size_t>(frames) * 2);
  for (size_t i = 0; i < count; ++i)
    stereo[i] = static_cast<int16_t>(std::clamp(stereo[i] + tail_[tailHeard_ + i], -32768, 32767));
  tailHeard_ += count;
}

// A new player for every start: seeking an old one back to the beginning can drop
// the first note.
void MusicSynth::StartWaitingFile() {
  Silence();
  ChoosePrograms();
  player_ = fluid_->newPlayer(synth_);
  fluid_->playerAddMem(player_, waitingFile_->data(), waitingFile_->size());
  fluid_->playerSetLoop(player_, waitingPlays_);
  fluid_->playerPlay(player_);
  waitingFile_.reset();
  hasPlayed_ = true;
}

// Ends the player and cuts every voice with its release. (fluid_synth_system_reset
// leaves the voices sounding.)
void MusicSynth::Silence() {
  KeepFadingTail();
  if (player_) {
    fluid_->playerStop(player_);
    fluid_->deletePlayer(player_);
    player_ = nullptr;
  }
  fluid_->synthAllSoundsOff(synth_, -1);
  // The cut voices let go of their samples in the synth's next block; until then a
  // preset given up keeps its samples in memory for good.
  int16_t block[2 * 64];
  fluid_->synthWriteS16(synth_, 64, block, 0, 2, block, 1, 2);
}

// The next 5 ms of what plays, turning down to nothing, to be heard after the cut.
void MusicSynth::KeepFadingTail() {
  if (!player_)
    return;
  std::vector<int16_t> tail(static_cast<size_t>(fadeFrames) * 2);
  fluid_->synthWriteS16(synth_, fadeFrames, tail.data(), 0, 2, tail.data(), 1, 2);
  for (size_t i = 0; i < tail.size(); ++i) {
    const double level = static_cast<double>(fadeFrames - i / 2) / (fadeFrames + 1);
    int sample = static_cast<int>(tail[i] * level);
    // What is left of an earlier piece's tail fades out with this one.
    if (tailHeard_ + i < tail_.size())
      sample += tail_[tailHeard_ + i];
    tail[i] = static_cast<int16_t>(std::clamp(sample, -32768, 32767));
  }
  tail_ = std::move(tail);
  tailHeard_ = 0;
}

// Only the channels the file plays hold a preset, so that only their instruments'
// samples are loaded: General MIDI's piano on every channel and the drum kit on the
// tenth would be 19 of the large soundfont's 148 MB. The channels the file leaves
// silent give up theirs before any takes a new one, so that a piece's drum kit is gone
// before the next piece's instruments come in; a channel that keeps its preset keeps
// its samples.
void MusicSynth::ChoosePrograms() {
  for (int channel = 0; channel < static_cast<int>(waitingPrograms_.size()); ++channel)
    if (waitingPrograms_[channel] < 0)
      fluid_->synthUnsetProgram(synth_, channel);
  for (int channel = 0; channel < static_cast<int>(waitingPrograms_.size()); ++channel)
    if (waitingPrograms_[channel] >= 0)
      fluid_->synthProgramChange(synth_, channel, waitingPrograms_[channel]);
}
