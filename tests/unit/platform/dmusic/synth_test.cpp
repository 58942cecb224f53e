#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/dmusic/soundfont.h"
#include "platform/dmusic/synth.h"
#include "support/midi_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFramesPerMs = MusicSynth::kSampleRate / 1000;
constexpr uint8_t kChurchOrgan = 19;

int PeakOf(MusicSynth &synth, int ms) {
  std::vector<int16_t> samples(static_cast<size_t>(ms) * kFramesPerMs * 2);
  synth.Render(samples.data(), ms * kFramesPerMs);
  int peak = 0;
  for (int16_t sample : samples)
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

std::shared_ptr<const std::string> File(const std::vector<MidiNote> &notes) {
  return std::make_shared<const std::string>(MidiFileBytes(notes, kChurchOrgan));
}

int ThreadsOfThisProcess() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

class MusicSynthTest : public ::testing::Test {
protected:
  MusicSynth synth{CurrentSoundFontSearch()};
};

// The soundfont (some 20 MB of the large one) loads on the first play, not before:
// silence is rendered and a stop taken without it.
TEST(MusicSynthLoading, NothingLoadsUntilSomethingPlays) {
  const int threads = ThreadsOfThisProcess();
  MusicSynth synth{CurrentSoundFontSearch()};
  EXPECT_LE(PeakOf(synth, 20), 0);
  synth.Stop();
  EXPECT_EQ(ThreadsOfThisProcess(), threads);
  synth.Play(File({{0, 480, 60}}), MusicSynth::kEndless);
  ASSERT_TRUE(synth.WaitUntilReady());
  EXPECT_GT(PeakOf(synth, 200), 1000);
}

// A play asked for while the soundfont loads starts once it is loaded; a stop before
// then cancels it.
TEST_F(MusicSynthTest, PlayBeforeTheSoundFontIsReadyStartsWhenItIs) {
  synth.Play(File({{0, 480, 60}}), MusicSynth::kEndless);
  ASSERT_TRUE(synth.WaitUntilReady());
  EXPECT_GT(PeakOf(synth, 200), 1000);
}

TEST_F(MusicSynthTest, StopBeforeTheSoundFontIsReadyCancelsThePlay) {
  synth.Play(File({{0, 480, 60}}), MusicSynth::kEndless);
  synth.Stop();
  ASSERT_TRUE(synth.WaitUntilReady());
  EXPECT_LE(PeakOf(synth, 500), 2);
}

// One second of silence, then one second of a note: a new start of the same file
// goes back to the silence at once (after the old note's few milliseconds of fade).
TEST_F(MusicSynthTest, PlayingTheSameFileAgainStartsItFromItsBeginning) {
  ASSERT_TRUE(synth.WaitUntilReady());
  auto file = File({{960, 960, 60}});
  synth.Play(file, MusicSynth::kEndless);
  EXPECT_LE(PeakOf(synth, 900), 2);
  EXPECT_GT(PeakOf(synth, 600), 1000);
  synth.Play(file, MusicSynth::kEndless);
  PeakOf(synth, 6);
  EXPECT_LE(PeakOf(synth, 900), 2);
  EXPECT_GT(PeakOf(synth, 600), 1000);
}

// Only the channels a file plays hold a preset: one without a program change still
// plays General MIDI's piano, the tenth its drum kit.
TEST_F(MusicSynthTest, ChannelsWithoutAProgramChangePlayTheirDefaultInstrument) {
  ASSERT_TRUE(synth.WaitUntilReady());
  for (char status : {'\x90', '\x99'}) {
    const std::string track = std::string("\x00", 1) + status + "\x3C\x64\x83\x60\x3C" +
                              std::string("\x00\x00\xFF\x2F\x00", 5);
    std::string bytes("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\x00\x00\x00", 21);
    bytes += static_cast<char>(track.size());
    synth.Play(std::make_shared<const std::string>(bytes + track), MusicSynth::kEndless);
    EXPECT_GT(PeakOf(synth, 300), 1000) << "status " << +static_cast<uint8_t>(status);
  }
}

// The player's soundfont looks right but holds nothing: the installed one plays.
TEST(MusicSynthSoundFont, OneThatFailsToLoadGivesWayToTheNext) {
  TempDir dir;
  dir.Write("cut.sf2", std::string("RIFF\x0C\x00\x00\x00sfbkLIST\x00\x00\x00\x00", 20));
  testing::internal::CaptureStderr();
  MusicSynth synth(SoundFontSearch{"", dir.path() + "/cut.sf2", "", ""});
  ASSERT_TRUE(synth.WaitUntilReady());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cut.sf2 cannot be loaded"),
            std::string::npos);
  synth.Play(File({{0, 480, 60}}), MusicSynth::kEndless);
  EXPECT_GT(PeakOf(synth, 200), 1000);
}

std::string Track(const std::string &events) {
  return std::string("MTrk\x00\x00", 6) + static_cast<char>((events.size() + 4) >> 8) +
         static_cast<char>((events.size() + 4) & 0xFF) + events +
         std::string("\x00\xFF\x2F\x00", 4);
}

std::string Header(uint16_t tracks, uint16_t division) {
  return std::string("MThd\x00\x00\x00\x06\x00", 9) + static_cast<char>(tracks > 1) +
         static_cast<char>(tracks >> 8) + static_cast<char>(tracks & 0xFF) +
         static_cast<char>(division >> 8) + static_cast<char>(division & 0xFF);
}

// Files that FluidSynth's own endless loop spun on inside one render, even though the
// loader refuses them now: every render returns, silent, and says each message once;
// the next file plays.
TEST_F(MusicSynthTest, FilesTheSynthCannotTimeFallSilentAtOnce) {
  ASSERT_TRUE(synth.WaitUntilReady());
  const std::string note("\x00\x90\x3C\x64\x81\x70\x3C\x00", 8);
  std::string manyTracks = Header(128, 96);
  for (int track = 0; track < 128; ++track)
    manyTracks += Track(note);
  const std::pair<const char *, std::string> files[] = {
      {"only the end of its track", Header(1, 96) + Track("")},
      {"every event at tick 0", Header(1, 96) + Track(std::string("\x00\x90\x3C\x64", 4))},
      {"SMPTE division", Header(1, 0xE728) + Track(note)},
      {"128 tracks", manyTracks},
      {"a storm of notes at tick 0, 2 ms long",
       MidiFileBytes(std::vector<MidiNote>(20000, {0, 2, 60}))},
  };
  for (const auto &[what, bytes] : files) {
    testing::internal::CaptureStderr();
    synth.Play(std::make_shared<const std::string>(bytes), MusicSynth::kEndless);
    EXPECT_LE(PeakOf(synth, 200), 2) << what;
    EXPECT_LE(PeakOf(synth, 200), 2) << what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(said.size(), 300u) << what << ": " << said;
  }
  synth.Play(File({{0, 480, 60}}), MusicSynth::kEndless);
  EXPECT_GT(PeakOf(synth, 200), 1000);
}

// Events that the MIDI check lets through, since no tick holds more than it takes, but
// that come 6000 in one block (ticks of 52 us): the synth's own cap drops them and
// ends the piece, silent after its first block; the next piece plays.
TEST_F(MusicSynthTest, APieceOfTooManyEventsInOneBlockFallsSilent) {
  ASSERT_TRUE(synth.WaitUntilReady());
  std::vector<MidiNote> notes;
  for (uint32_t tick = 0; tick < 4; ++tick)
    for (int i = 0; i < 2000; ++i)
      notes.push_back({tick, 38400, static_cast<uint8_t>(40 + i % 40)});
  synth.Play(std::make_shared<const std::string>(MidiFileBytes(notes, kChurchOrgan, 9600)),
             MusicSynth::kEndless);
  PeakOf(synth, 5);
  EXPECT_LE(PeakOf(synth, 1000), 2);
  synth.Play(File({{0, 480, 60}}), MusicSynth::kEndless);
  EXPECT_GT(PeakOf(synth, 200), 1000);
}

// Half a second of a note, then a second's rest ended by a meta event of a kind
// FluidSynth drops, and no end of track: for FluidSynth the piece ends with the note.
// It repeats after the rest, as long as the MIDI check measured it.
TEST_F(MusicSynthTest, APieceRepeatsAfterItsWholeLength) {
  ASSERT_TRUE(synth.WaitUntilReady());
  const std::string track("\x00\xC0\x13\x00\x90\x3C\x64\x83\x60\x3C\x00\x87\x40\xFF\x60\x00", 16);
  std::string bytes("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\x00\x00\x00", 21);
  synth.Play(std::make_shared<const std::string>(bytes + static_cast<char>(track.size()) + track),
             MusicSynth::kEndless);
  EXPECT_GT(PeakOf(synth, 400), 4000);
  PeakOf(synth, 600);
  // The organ's release fades on through the rest.
  EXPECT_LT(PeakOf(synth, 450), 1000);
  PeakOf(synth, 50);
  EXPECT_GT(PeakOf(synth, 300), 4000);
}

// A piece holds two notes played legato, by the legato pedal or in mono mode, when the
// next starts, which plays another channel and lets go of the second held note.
// FluidSynth played that note-off legato into the preset of the held channel, which the
// new piece had taken away, and crashed. The pedal and the mode are dropped: the notes
// were never held legato, and the second piece plays.
TEST_F(MusicSynthTest, TheLegatoPedalAndMonoModeNeverReachTheSynth) {
  ASSERT_TRUE(synth.WaitUntilReady());
  const struct {
    const char *what;
    char channel;
    char control;
    char value;
  } cases[] = {{"legato pedal", 3, 68, 127}, {"mono mode", 0, 126, 0}};
  for (const auto &[what, channel, control, value] : cases) {
    const char controller = static_cast<char>(0xB0 | channel);
    const char on = static_cast<char>(0x90 | channel);
    const std::string held = std::string{0, controller, control, value} +
                             std::string{0, on, 60, 100} + std::string{0, on, 62, 100} +
                             "\x87\x40" + std::string{controller, 7, 100};
    const std::string letGo = std::string("\x00\x95\x3C\x64\x00", 5) +
                              std::string{static_cast<char>(0x80 | channel), 62, 0} +
                              "\x87\x40\x95\x3C" + std::string(1, 0);
    synth.Play(std::make_shared<const std::string>(Header(1, 480) + Track(held)),
               MusicSynth::kEndless);
    PeakOf(synth, 300);
    synth.Play(std::make_shared<const std::string>(Header(1, 480) + Track(letGo)),
               MusicSynth::kEndless);
    EXPECT_GT(PeakOf(synth, 300), 1000) << what;
  }
}

// Play and Stop leave their word for the render's next block: called while another
// thread renders two minutes of music in one call, they return before it ends, and the
// music stops within the render.
TEST_F(MusicSynthTest, PlayAndStopDoNotWaitForARender) {
  ASSERT_TRUE(synth.WaitUntilReady());
  synth.Play(File({{0, 480, 60}, {480, 480, 64}}), MusicSynth::kEndless);
  constexpr int kFrames = 120 * MusicSynth::kSampleRate;
  std::vector<int16_t> samples(static_cast<size_t>(kFrames) * 2);
  std::atomic<bool> started = false, done = false;
  std::thread render([&] {
    started = true;
    synth.Render(samples.data(), kFrames);
    done = true;
  });
  while (!started)
    std::this_thread::yield();
  synth.Play(File({{0, 480, 67}}), MusicSynth::kEndless);
  synth.Stop();
  const bool returnedFirst = !done;
  render.join();
  EXPECT_TRUE(returnedFirst);
  const auto lastMinute = samples.end() - 60 * MusicSynth::kSampleRate * 2;
  EXPECT_LE(*std::max_element(lastMinute, samples.end()), 2);
  EXPECT_GE(*std::min_element(lastMinute, samples.end()), -2);
}

} // namespace
