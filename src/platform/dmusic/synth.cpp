#include "platform/dmusic/synth.h"

#include <algorithm>

#include "platform/console/say_to_user.h"
#include "platform/dmusic/fluid_library.h"
#include "platform/dmusic/fluid_log.h"
#include "platform/dmusic/midi_file.h"

namespace {

// Rendered between looks at the player: the longest silence a repeat can add.
constexpr int kBlockFrames = 64;

} // namespace

MusicSynth::MusicSynth(SoundFontSearch search) : search_(std::move(search)) {}

MusicSynth::~MusicSynth() {
  if (loader_.joinable())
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
    state_ = State::Failed;
    stateChanged_.notify_all();
    return;
  }
  RouteFluidLog(*fluid);
  fluid_settings_t *settings = fluid->newSettings();
  fluid->settingsSetNum(settings, "synth.sample-rate", kSampleRate);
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
  fluid->settingsSetNum(settings, "synth.gain", kGain);
  fluid_synth_t *synth = fluid->newSynth(settings);
  const bool loaded = synth && LoadFirstSoundFont(*fluid, settings, synth, std::move(search));

  std::lock_guard lock(mutex_);
  fluid_ = fluid;
  settings_ = settings;
  synth_ = synth;
  state_ = loaded ? State::Ready : State::Failed;
  // It starts in the next block rendered.
  if (loaded && waiting_)
    hasPlayed_ = true;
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
    SayToUser("soundfont " + complaint + "; the installed one plays");
  for (const std::string &file : files) {
    // No presets yet: each piece chooses those of the channels it plays.
    if (fluid.synthSoundFontLoad(synth, file.c_str(), 0) != FLUID_FAILED)
      return true;
    if (file == search.preferred)
      SayToUser("soundfont " + file + " cannot be loaded; the installed one plays");
  }
  return false;
}

// A story that never plays music never loads a soundfont (some 20 MB of the large one).
void MusicSynth::StartLoading() {
  if (!loader_.joinable())
    loader_ = std::thread(&MusicSynth::Load, this, search_);
}

bool MusicSynth::WaitUntilReady() {
  std::unique_lock lock(mutex_);
  StartLoading();
  stateChanged_.wait(lock, [this] { return state_ != State::Loading; });
  return state_ == State::Ready;
}

void MusicSynth::Play(std::shared_ptr<const std::string> file, int plays) {
  std::optional<MidiFileShape> shape = ReadMidiFileShape(*file);
  if (!shape) {
    Stop();
    return;
  }
  std::lock_guard lock(mutex_);
  waiting_ = Piece{std::move(file), shape->channelPrograms, plays, shape->lengthTicks};
  StartLoading();
  if (state_ == State::Ready)
    hasPlayed_ = true;
}

bool MusicSynth::HasPlayed() {
  std::lock_guard lock(mutex_);
  return hasPlayed_;
}

// Before the soundfont is ready nothing sounds: there is nothing to silence.
void MusicSynth::Stop() {
  std::lock_guard lock(mutex_);
  waiting_.reset();
  if (state_ == State::Ready)
    silenceAsked_ = true;
}

// In blocks, so that Play's and Stop's word is taken within a block of its coming, and
// the end of a play seen within a block of its end.
void MusicSynth::Render(int16_t *stereo, int frames) {
  for (int done = 0; done < frames; done += kBlockFrames) {
    const int count = std::min(kBlockFrames, frames - done);
    int16_t *block = stereo + static_cast<ptrdiff_t>(done) * 2;
    // Without a player every voice is off (Silence cuts them): nothing to synthesize.
    if (TakeWord() && player_)
      RenderPlaying(block, count);
    else
      std::fill_n(block, static_cast<size_t>(count) * 2, int16_t{0});
    MixFadingTail(block, count);
  }
}

// A stop asked for before a play is done first, as it was asked.
bool MusicSynth::TakeWord() {
  std::optional<Piece> piece;
  bool silence = false;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Ready)
      return false;
    std::swap(piece, waiting_);
    std::swap(silence, silenceAsked_);
  }
  if (silence)
    Silence();
  if (piece)
    StartPiece(std::move(*piece));
  return true;
}

void MusicSynth::RenderPlaying(int16_t *stereo, int frames) {
  Write(stereo, frames);
  framesOfThisPlay_ += frames;
  framesThisSecond_ += frames;
  if (framesThisSecond_ >= kSampleRate) {
    framesThisSecond_ = 0;
    eventsThisSecond_ = 0;
    switchesThisSecond_ = 0;
  }
  if (overCaps_)
    Refuse();
  else if (PlayedThrough())
    RepeatOrEnd();
}

// The player sends its events from inside the write.
void MusicSynth::Write(int16_t *stereo, int frames) {
  eventsThisWrite_ = 0;
  fluid_->synthWriteS16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

// The events past the caps are dropped; the piece ends after the write.
int MusicSynth::SendEvent(void *self, fluid_midi_event_t *event) {
  MusicSynth &synth = *static_cast<MusicSynth *>(self);
  if (!synth.WithinCaps(event) || synth.TurnsMonophonic(event))
    return FLUID_OK;
  return synth.fluid_->synthHandleMidiEvent(synth.synth_, event);
}

// General MIDI knows neither the legato pedal nor mono mode, and FluidSynth's playing
// of them reads the channel's preset unchecked: a note-off there plays the note held
// before it legato, into no preset when the channel has none (ChoosePrograms took it
// from a channel this piece leaves silent, the last piece's held notes still listed;
// a soundfont without a drum kit has none for the drums). Both are dropped, so that
// every channel stays polyphonic.
bool MusicSynth::TurnsMonophonic(fluid_midi_event_t *event) const {
  constexpr int kLegatoPedal = 68;
  constexpr int kMonoMode = 126;
  if (fluid_->eventType(event) != 0xB0)
    return false;
  const int control = fluid_->eventControl(event);
  return control == kLegatoPedal || control == kMonoMode;
}

bool MusicSynth::WithinCaps(fluid_midi_event_t *event) {
  const bool switches = Switches(event);
  overCaps_ = overCaps_ || ++eventsThisWrite_ > kMaxEventsABlock ||
              ++eventsThisSecond_ > kMaxEventsASecond ||
              (switches && ++switchesThisSecond_ > kMaxSwitchesASecond);
  return !overCaps_;
}

// Whether the event turns its channel to another preset, whose samples the synth then
// loads (a bank select chooses the bank of the channel's next program).
bool MusicSynth::Switches(fluid_midi_event_t *event) {
  const int type = fluid_->eventType(event);
  const int channel = fluid_->eventChannel(event) & 0x0F;
  if (type == 0xB0 && fluid_->eventControl(event) == 0)
    banks_[channel] = (fluid_->eventValue(event) << 7) | (banks_[channel] & 0x7F);
  else if (type == 0xB0 && fluid_->eventControl(event) == 32)
    banks_[channel] = (banks_[channel] & ~0x7F) | fluid_->eventValue(event);
  if (type != 0xC0)
    return false;
  const int preset = (banks_[channel] << 7) | fluid_->eventProgram(event);
  const bool switched = presets_[channel] >= 0 && presets_[channel] != preset;
  presets_[channel] = preset;
  return switched;
}

void MusicSynth::MixFadingTail(int16_t *stereo, int frames) {
  const size_t count = std::min(tail_.size() - tailHeard_, static_cast<size_t>(frames) * 2);
  for (size_t i = 0; i < count; ++i)
    stereo[i] = static_cast<int16_t>(std::clamp(stereo[i] + tail_[tailHeard_ + i], -32768, 32767));
  tailHeard_ += count;
}

// A new player for every start: seeking an old one back to the beginning can drop
// the first note.
void MusicSynth::StartPiece(Piece piece) {
  Silence();
  ChoosePrograms(piece.programs);
  banks_.fill(0);
  for (size_t channel = 0; channel < presets_.size(); ++channel)
    presets_[channel] = piece.programs[channel];
  overCaps_ = false;
  framesThisSecond_ = 0;
  eventsThisSecond_ = 0;
  switchesThisSecond_ = 0;
  playingFile_ = std::move(piece.file);
  playsLeft_ = piece.plays;
  lengthTicks_ = piece.lengthTicks;
  StartPlayer();
}

void MusicSynth::StartPlayer() {
  player_ = fluid_->newPlayer(synth_);
  fluid_->playerSetCallback(player_, &MusicSynth::SendEvent, this);
  fluid_->playerAddMem(player_, playingFile_->data(), playingFile_->size());
  fluid_->playerSetLoop(player_, 1);
  fluid_->playerPlay(player_);
  framesOfThisPlay_ = 0;
  totalTicks_ = 0;
}

// FluidSynth 2.3 leaves the status of a player that has played its file at "playing";
// its tick has then reached the file's end (0 for a file it could not load). It counts
// that end through every event of the file: once a play, not once a block. A track
// without an end-of-track event whose last events are of kinds FluidSynth drops ends
// sooner for it than for the MIDI check: the repeat waits for the check's length, so
// that the check's caps hold.
bool MusicSynth::PlayedThrough() {
  if (totalTicks_ == 0)
    totalTicks_ = fluid_->playerGetTotalTicks(player_);
  if (fluid_->playerGetStatus(player_) == FLUID_PLAYER_DONE)
    return true;
  const int tick = fluid_->playerGetCurrentTick(player_);
  return tick >= totalTicks_ && tick >= 0 && static_cast<uint32_t>(tick) >= lengthTicks_;
}

// The notes still sounding ring on into the next play, as they would in a loop. A play
// over within its first block (a file FluidSynth cannot load or time) is not repeated:
// the music falls silent.
void MusicSynth::RepeatOrEnd() {
  fluid_->deletePlayer(player_);
  player_ = nullptr;
  if (playsLeft_ != kEndless)
    --playsLeft_;
  if (framesOfThisPlay_ <= kBlockFrames || playsLeft_ == 0) {
    playingFile_.reset();
    return;
  }
  StartPlayer();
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
  playingFile_.reset();
  fluid_->synthAllSoundsOff(synth_, -1);
  // The cut voices let go of their samples in the synth's next block; until then a
  // preset given up keeps its samples in memory for good.
  int16_t block[2 * 64];
  fluid_->synthWriteS16(synth_, 64, block, 0, 2, block, 1, 2);
}

// A piece that sent more events in one block than music does: it falls silent at
// once, like music the check refuses (the events dropped may have been note-offs).
void MusicSynth::Refuse() {
  fluid_->deletePlayer(player_);
  player_ = nullptr;
  playingFile_.reset();
  fluid_->synthAllSoundsOff(synth_, -1);
}

// The next 5 ms of what plays, turning down to nothing, to be heard after the cut.
void MusicSynth::KeepFadingTail() {
  if (!player_)
    return;
  std::vector<int16_t> tail(static_cast<size_t>(kFadeFrames) * 2);
  Write(tail.data(), kFadeFrames);
  for (size_t i = 0; i < tail.size(); ++i) {
    const double level = static_cast<double>(kFadeFrames - i / 2) / (kFadeFrames + 1);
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
void MusicSynth::ChoosePrograms(const std::array<int8_t, 16> &programs) {
  for (int channel = 0; channel < static_cast<int>(programs.size()); ++channel)
    if (programs[channel] < 0)
      fluid_->synthUnsetProgram(synth_, channel);
  for (int channel = 0; channel < static_cast<int>(programs.size()); ++channel)
    if (programs[channel] >= 0)
      fluid_->synthProgramChange(synth_, channel, programs[channel]);
}
