/*
 * Checks when background music is started, replaced and stopped, and that its objects are
 * released. A request is a file name in game.musicName with game.musicChangePending set; the next
 * frame carries it out and clears the flag. The host logs each play and stop, and can also render
 * the sound, so tests can check both the requests and what is heard. MusicFramesTest runs in a
 * started game, while tests on MusicTest itself control the start-up or call the music functions
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/game_state.h"
#include "music/background_music.h"
#include "platform/dmusic/performance_state.h"
#include "platform/faults.h"
#include "platform/objects.h"
#include "support/game_fixture.h"
#include "support/midi_writer.h"
#include "support/sjis.h"

namespace {

// An organ holds its tone for as long as the note lasts, so the sound doesn't fade before it is
// measured.
constexpr uint8_t kChurchOrgan = 19;

class MusicTest : public GameTest {
protected:
  // The files are written in the constructor, which runs before any SetUp, so the title music
  // exists when the game starts.
  MusicTest() {
    dir.Write("midi/title.mid", MidiFileBytes({{0, 480, 60}}, kChurchOrgan));
    dir.Write("midi/other.mid", MidiFileBytes({{0, 480, 67}}, kChurchOrgan));
  }
  // What a record naming a music file leaves for the next frame.
  void AskForMusic(const std::string &name) {
    StoreName(game.musicName, Sjis(name).c_str());
    game.musicChangePending = 1;
  }
  // The host's music log: "play NAME", "play -" for no segment, "stop".
  std::vector<std::string> MusicLog() const {
    // Holds everything since the log was last cleared, in order, and leaves the log itself
    // untouched.
    std::vector<std::string> log;
    for (const auto &record : host.music)
      log.push_back(!record.play ? "stop" : "play " + record.name.value_or("-"));
    return log;
  }
  // Well above the few units of noise left after a stop, whatever the soundfont.
  static constexpr int kAudible = 200;
  // Renders the next stretch of sound and returns its largest sample, whatever the sign. At 200 ms
  // that is a fifth of the sample rate. Widening to int gives -32768 a magnitude of 32768.
  int Peak(int ms) {
    auto samples = host.RenderAudio(ms * MusicSynth::kSampleRate / 1000);
    int peak = 0;
    for (int16_t sample : samples)
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
  }
};

class MusicFramesTest : public MusicTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    StartUp();
  }
};

TEST_F(MusicFramesTest, TitleMusicStartsOnTheFirstTitleFrame) {
  EXPECT_TRUE(MusicLog().empty());
  RunFrames(1);
  EXPECT_EQ(MusicLog(), std::vector<std::string>{"play midi\\title.mid"});
  EXPECT_EQ(game.musicChangePending, 0);
  // The synth has to be ready before rendering, or silence would say nothing about the music.
  ASSERT_TRUE(musicPerformance->Internals().synth->WaitUntilReady());
  EXPECT_GT(Peak(200), kAudible);
  // The first frame cleared the pending flag, so three more frames add nothing to the log.
  RunFrames(3);
  EXPECT_EQ(MusicLog().size(), 1u);
}

// The old segment is still held while the new one loads, so the two can't share an address and
// comparing the pointers is sound.
TEST_F(MusicFramesTest, NamingTheFilePlayingStartsItAgain) {
  RunFrames(1);
  IDirectMusicSegment8 *first = musicSegment;
  AskForMusic("midi\\title.mid");
  RunFrames(1);
  EXPECT_EQ(MusicLog(), (std::vector<std::string>{"play midi\\title.mid", "play midi\\title.mid"}));
  EXPECT_NE(musicSegment, first) << "loaded anew";
}

// The log goes straight from the title's start to the stop; the other file never appears, even two
// frames later.
TEST_F(MusicFramesTest, StopMusicBeforeTheNextFrameCancelsThePendingStart) {
  RunFrames(1);
  AskForMusic("midi\\other.mid");
  StopMusic();
  EXPECT_EQ(game.musicChangePending, 0);
  RunFrames(2);
  EXPECT_EQ(MusicLog(), (std::vector<std::string>{"play midi\\title.mid", "stop"}));
  ASSERT_TRUE(musicPerformance->Internals().synth->WaitUntilReady());
  EXPECT_LE(Peak(200), 2);
}

// The play request is still made, with the segment held before: the previous music
// starts again. No message, and the frames go on.
TEST_F(MusicFramesTest, UnloadableFileGivesNoMessageAndTheGameGoesOn) {
  // Three ways to be unreadable: no bytes at all, the right first letters with no header behind
  // them, and a file cut at 30 bytes. The last has its 14-byte header and 8-byte track heading,
  // and breaks off 8 bytes into the events.
  dir.Write("midi/empty.mid", "");
  dir.Write("midi/text.mid", "MThd? no, just text");
  dir.Write("midi/cut.mid", MidiFileBytes({{0, 480, 60}}).substr(0, 30));
  RunFrames(1);
  for (const char *name :
       {"midi\\missing.mid", "midi\\empty.mid", "midi\\text.mid", "midi\\cut.mid", "S"}) {
    AskForMusic(name);
    int presents = host.presents;
    RunFrames(1);
    EXPECT_EQ(host.presents, presents + 1) << name;
    EXPECT_EQ(MusicLog().back(), "play midi\\title.mid") << name;
    // The name moves on to the file that was asked for, even though the segment playing is still
    // the earlier one.
    EXPECT_EQ(Utf8(game.currentMusicName), name);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(MusicTest, WithoutAnyLoadedFileTheStartPlaysNoSegment) {
  WriteFixedPictures();
  // Removed before StartUp, so no segment has ever been loaded that the start could fall back on.
  std::filesystem::remove(dir.path() + "/midi/title.mid");
  StartUp();
  RunFrames(1);
  EXPECT_EQ(MusicLog(), std::vector<std::string>{"play -"});
  EXPECT_EQ(musicSegment, nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(MusicFramesTest, ReplacedSegmentIsLetGoOnlyAfterTheNewOneStarted) {
  RunFrames(1);
  int heldWithOne = LivePlatformObjects();
  std::vector<int> liveAtPlay;
  // Called while the play request is being made, which is the one moment when both segments can be
  // counted.
  host.onMusic = [&](const MusicRecord &) { liveAtPlay.push_back(LivePlatformObjects()); };
  AskForMusic("midi\\other.mid");
  RunFrames(1);
  EXPECT_EQ(liveAtPlay, std::vector<int>{heldWithOne + 1}) << "both segments held at the start";
  EXPECT_EQ(LivePlatformObjects(), heldWithOne);
  // A stop keeps the segment. The next start therefore replaces it as before, and the count ends
  // where it began.
  StopMusic();
  AskForMusic("midi\\title.mid");
  RunFrames(1);
  EXPECT_EQ(LivePlatformObjects(), heldWithOne);
  EXPECT_EQ(MusicLog().back(), "play midi\\title.mid");
  // The callback refers to a local vector, so it is taken away before that goes out of scope.
  host.onMusic = nullptr;
}

// The fault strikes after the new file has loaded: the message comes, but the log and the sound
// show that the start was not given up.
TEST_F(MusicFramesTest, FailedRepeatIsReportedAndTheMusicPlaysAllTheSame) {
  RunFrames(1);
  SetFault("SetRepeats", true);
  AskForMusic("midi\\other.mid");
  RunFrames(1);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"miss|ループ失敗"});
  EXPECT_EQ(MusicLog().back(), "play midi\\other.mid");
  ASSERT_TRUE(musicPerformance->Internals().synth->WaitUntilReady());
  EXPECT_GT(Peak(200), kAudible);
}

// Whatever step of InitMusic fails, what was made is released exactly once at exit,
// starts and stops without their objects do nothing, and only a missing performance
// is reported.
TEST_F(MusicTest, EveryObjectIsReleasedOnceAfterInitMusicFailsAtAnyStep) {
  // A full run logs the play, the stop from StopMusic and another from UnloadMusic. Without a
  // performance nothing is logged. Without an audio path or a loader the stops remain but there is
  // no play. When only the search directory fails, the start goes ahead with no segment, hence
  // "play -".
  struct Case {
    const char *fault;
    int result;
    std::vector<std::string> boxes;
    std::vector<std::string> log; // of a start, a stop and the unload
  } cases[] = {
      {"", 1, {}, {"play midi\\title.mid", "stop", "stop"}},
      {"CoCreateInstance.performance", 0, {"初期化|パフォーマンスが作成されませんでした。"}, {}},
      {"InitAudio", 0, {}, {"stop", "stop"}},
      {"GetDefaultAudioPath", 0, {}, {"stop", "stop"}},
      {"CoCreateInstance.loader", 0, {}, {"stop", "stop"}},
      {"SetSearchDirectory", 0, {}, {"play -", "stop", "stop"}},
  };
  // Counted before the first InitMusic, so each row has to come back to this number, neither above
  // it nor below.
  int live = LivePlatformObjects();
  for (const auto &c : cases) {
    // Puts each row back at the title, whose music StartSceneMusic then starts.
    ResetToTitle();
    if (*c.fault)
      SetFault(c.fault, true);
    EXPECT_EQ(InitMusic(), c.result) << c.fault;
    StartSceneMusic();
    StopMusic();
    EXPECT_EQ(game.musicChangePending, 0) << c.fault;
    UnloadMusic();
    EXPECT_EQ(ShutdownMusic(), 1);
    EXPECT_EQ(TakeBoxes(), c.boxes) << c.fault;
    EXPECT_EQ(MusicLog(), c.log) << c.fault;
    EXPECT_EQ(LivePlatformObjects(), live) << c.fault;
    EXPECT_EQ(host.audio, nullptr) << c.fault;
    // The pointers are cleared as well as released, so the next row starts with none of the old
    // objects in reach.
    for (const void *object :
         {static_cast<const void *>(musicPerformance), static_cast<const void *>(defaultAudioPath),
          static_cast<const void *>(musicAudioPath), static_cast<const void *>(musicLoader),
          static_cast<const void *>(musicSegment)})
      EXPECT_EQ(object, nullptr) << c.fault;
    // The log is compared whole, and a fault stays set until cleared, so both would carry over
    // into the next row.
    host.music.clear();
    ClearFaults();
  }
}

} // namespace
