/*
 * Drives the platform's DirectMusic objects through their public calls, from creation by
 * CoCreateInstance to the sound that comes out of the headless host. The fixture makes a
 * performance and a loader for each test, and its helpers then start audio, set the search
 * directory, load segments and play them. The host is the observer: it records file opens and
 * music starts and stops, and it renders samples on request. Faults set by name force single calls
 * to fail, and teardown checks that no platform object outlives the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/dmusic/performance_state.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/midi_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFramesPerMs = MusicSynth::kSampleRate / 1000;

// The samples are interleaved stereo, so frame n begins at index 2n. Each sample is widened to int
// before abs, which lets -32768 count as 32768. An empty buffer, or a start beyond its end, gives
// 0.
int Peak(const std::vector<int16_t> &samples, size_t fromFrame = 0) {
  int peak = 0;
  for (size_t i = fromFrame * 2; i < samples.size(); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

// The caller owns the returned reference. A failure is recorded without ending the test, since an
// ASSERT cannot be used in a function that returns a value.
template <typename T> T *Create(const CLSID &classId, const IID &iid) {
  void *object = nullptr;
  EXPECT_EQ(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, iid, &object), S_OK);
  return static_cast<T *>(object);
}

class MusicObjectsTest : public ::testing::Test {
protected:
  // The search directory is left unset here, so a test that wants to load anything must call
  // SearchGameDirectory first.
  void SetUp() override {
    InstallHost(&host);
    host.onOpen = [this](const std::string &name, bool found) { opens.emplace_back(name, found); };
    game.Write("midi/title.mid", MidiFileBytes({{0, 480, 60}, {480, 480, 64}}));
    SetGameDirectory(game.path());
    performance = Create<IDirectMusicPerformance8>(CLSID_DirectMusicPerformance,
                                                   IID_IDirectMusicPerformance8);
    loader = Create<IDirectMusicLoader8>(CLSID_DirectMusicLoader, IID_IDirectMusicLoader8);
  }
  // Faults go first so that none can disturb the cleanup. The counts are checked last, after every
  // reference the fixture holds is released: a segment that a test obtained by other means than
  // Load would show up as a live object.
  void TearDown() override {
    ClearFaults();
    for (auto *segment : segments)
      segment->Release();
    loader->Release();
    performance->CloseDown();
    performance->Release();
    EXPECT_EQ(LivePlatformObjects(), 0);
    EXPECT_EQ(host.audio, nullptr);
  }

  // A failed ASSERT here leaves only this helper, and the calling test runs on. Waiting for the
  // synth matters to tests that render at once and expect sound in the first milliseconds.
  void StartAudio() {
    ASSERT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                     64, DMUS_AUDIOF_ALL, nullptr),
              S_OK);
    ASSERT_TRUE(performance->Internals().synth->WaitUntilReady());
  }
  // Each byte of the path becomes one UTF-16 unit, which fits ASCII paths.
  HRESULT SearchGameDirectory() {
    std::u16string wide(game.path().begin(), game.path().end());
    return loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wide.c_str(), FALSE);
  }
  // The pointer starts out non-null so that a failed load must actively clear it to pass the
  // check. Loaded segments are kept for TearDown, so tests must not release what they get from
  // here.
  IDirectMusicSegment8 *Load(const std::u16string &name) {
    void *object = reinterpret_cast<void *>(1);
    HRESULT result = loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                                name.c_str(), &object);
    EXPECT_EQ(SUCCEEDED(result), object != nullptr);
    if (object)
      segments.push_back(static_cast<IDirectMusicSegment8 *>(object));
    return static_cast<IDirectMusicSegment8 *>(object);
  }
  void Play(IDirectMusicSegment8 *segment) {
    performance->PlaySegmentEx(segment, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
  }

  HeadlessHost host;
  TempDir game;
  TempDir elsewhere;
  std::vector<std::pair<std::string, bool>> opens;
  IDirectMusicPerformance8 *performance = nullptr;
  IDirectMusicLoader8 *loader = nullptr;
  std::vector<IDirectMusicSegment8 *> segments;
};

TEST(MusicCreateTest, CreatesThePerformanceAndTheLoaderOnly) {
  struct Case {
    const char *what;
    CLSID classId;
    IID iid;
    const char *fault;
    bool made;
  } cases[] = {
      {"performance", CLSID_DirectMusicPerformance, IID_IDirectMusicPerformance8, nullptr, true},
      {"loader", CLSID_DirectMusicLoader, IID_IDirectMusicLoader8, nullptr, true},
      {"wrong interface", CLSID_DirectMusicPerformance, IID_IDirectMusicLoader8, nullptr, false},
      {"segment", CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, nullptr, false},
      {"performance failing", CLSID_DirectMusicPerformance, IID_IDirectMusicPerformance8,
       "CoCreateInstance.performance", false},
      {"loader failing", CLSID_DirectMusicLoader, IID_IDirectMusicLoader8,
       "CoCreateInstance.loader", false},
      {"loader, other fault", CLSID_DirectMusicLoader, IID_IDirectMusicLoader8,
       "CoCreateInstance.performance", true},
  };
  // One fault is set per case and cleared at its end, so it cannot leak into the next. The last
  // case shows that a fault named for the performance leaves the loader alone.
  for (const auto &c : cases) {
    if (c.fault)
      SetFault(c.fault, true);
    void *object = reinterpret_cast<void *>(1);
    HRESULT result = CoCreateInstance(c.classId, nullptr, 3, c.iid, &object);
    EXPECT_EQ(SUCCEEDED(result), c.made) << c.what;
    EXPECT_EQ(object != nullptr, c.made) << c.what;
    if (object)
      static_cast<PlatformObject *>(object)->Release();
    ClearFaults();
  }
  EXPECT_EQ(LivePlatformObjects(), 0);
}

TEST_F(MusicObjectsTest, LoadsMidiFilesOfTheGameDirectoryOnly) {
  ASSERT_EQ(SearchGameDirectory(), S_OK);
  game.Write("midi/曲.mid", MidiFileBytes({{0, 96, 60}}));
  game.Write("midi/empty.mid", "");
  game.Write("midi/text.mid", "MThd, or so it says");
  // A standard MIDI header chunk takes 14 bytes, so 20 bytes end inside the 8-byte head of the
  // track chunk that follows.
  game.Write("midi/cut.mid", MidiFileBytes({{0, 96, 60}}).substr(0, 20));
  elsewhere.Write("outside.mid", MidiFileBytes({{0, 96, 60}}));
  // Climbs one level out of the game directory and down into the other temporary one, where a
  // valid file waits. A refusal is therefore due to the place and not to the content.
  std::string outside =
      "..\\" + std::filesystem::path(elsewhere.path()).filename().string() + "\\outside.mid";
  struct Case {
    std::u16string name;
    bool loads;
  } cases[] = {
      {u"midi\\title.mid", true},
      {u"MIDI\\Title.MID", true},
      {u"midi\\曲.mid", true},
      {u"midi\\missing.mid", false},
      {u"midi\\empty.mid", false},
      {u"midi\\text.mid", false},
      {u"midi\\cut.mid", false},
      {std::u16string(outside.begin(), outside.end()), false},
      {u"midi", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Load(c.name) != nullptr, c.loads) << std::string(c.name.begin(), c.name.end());
  // The size is checked before indexing. Index 2 is the third load, which holds only if the two
  // loads before it reported one open each; the name keeps its backslash and its non-ASCII
  // character.
  ASSERT_GE(opens.size(), 3u);
  EXPECT_EQ(opens[2], std::make_pair(std::string("midi\\曲.mid"), true));
}

TEST_F(MusicObjectsTest, SearchesOnlyTheGameDirectory) {
  std::u16string other(elsewhere.path().begin(), elsewhere.path().end());
  // A refused directory must not become the one searched, which the failing load after it proves.
  // The same holds for a call that fails by fault, and a later good call still works.
  EXPECT_FALSE(SUCCEEDED(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, other.c_str(), 0)));
  EXPECT_EQ(Load(u"midi\\title.mid"), nullptr);
  SetFault("SetSearchDirectory", true);
  EXPECT_FALSE(SUCCEEDED(SearchGameDirectory()));
  EXPECT_EQ(Load(u"midi\\title.mid"), nullptr);
  ClearFaults();
  EXPECT_EQ(SearchGameDirectory(), S_OK);
  EXPECT_NE(Load(u"midi\\title.mid"), nullptr);
}

TEST_F(MusicObjectsTest, SegmentLengthIsInQuarterNotesOf768Ticks) {
  ASSERT_EQ(SearchGameDirectory(), S_OK);
  // One note of 480 ticks at 96 ticks to the quarter is 5 quarters, so the length must come out as
  // 5 * 768 = 3840 whatever division the file uses.
  game.Write("midi/long.mid", MidiFileBytes({{0, 96 * 5, 60}}, 0, 96));
  MUSIC_TIME length = 0;
  ASSERT_EQ(Load(u"midi\\long.mid")->GetLength(&length), S_OK);
  EXPECT_EQ(length, 5 * 768);
}

TEST_F(MusicObjectsTest, HostSeesEveryStartWithItsNameAndEveryStop) {
  StartAudio();
  ASSERT_EQ(SearchGameDirectory(), S_OK);
  IDirectMusicSegment8 *segment = Load(u"midi\\title.mid");
  Play(segment);
  // Playing no segment is still reported to the host as a start, but without a name.
  Play(nullptr);
  performance->Stop(nullptr, nullptr, 0, 0);
  ASSERT_EQ(host.music.size(), 3u);
  EXPECT_TRUE(host.music[0].play);
  EXPECT_EQ(host.music[0].name, "midi\\title.mid");
  EXPECT_TRUE(host.music[1].play);
  EXPECT_EQ(host.music[1].name, std::nullopt);
  EXPECT_FALSE(host.music[2].play);
}

TEST_F(MusicObjectsTest, AudioObjectsNeedInitAudio) {
  IDirectMusicAudioPath8 *path = nullptr;
  EXPECT_FALSE(SUCCEEDED(performance->GetDefaultAudioPath(&path)));
  EXPECT_EQ(path, nullptr);
  // A failed InitAudio must leave the host without audio and must not spoil the next attempt,
  // which StartAudio makes.
  SetFault("InitAudio", true);
  EXPECT_FALSE(SUCCEEDED(performance->InitAudio(nullptr, nullptr, nullptr, 1, 64, 0x3F, nullptr)));
  EXPECT_EQ(host.audio, nullptr);
  ClearFaults();
  StartAudio();
  EXPECT_NE(host.audio, nullptr);
  SetFault("GetDefaultAudioPath", true);
  EXPECT_FALSE(SUCCEEDED(performance->GetDefaultAudioPath(&path)));
  ClearFaults();
  ASSERT_EQ(performance->GetDefaultAudioPath(&path), S_OK);
  path->Release();
}

// A file of half a second: played once it falls silent, repeated without end it is
// still sounding seconds later, and Stop silences it after its fade of 5 ms.
TEST_F(MusicObjectsTest, EndlessRepeatKeepsSoundingAndStopSilencesAtOnce) {
  StartAudio();
  ASSERT_EQ(SearchGameDirectory(), S_OK);
  constexpr uint8_t kChurchOrgan = 19;
  game.Write("midi/short.mid", MidiFileBytes({{0, 480, 60}}, kChurchOrgan));
  struct Case {
    DWORD repeats;
    bool soundingLater;
  } cases[] = {{0, false}, {DMUS_SEG_REPEAT_INFINITE, true}};
  // The first window ends at 200 ms, within the half second of the note. Another 3000 ms are
  // skipped, so the second looks at 3.2 to 3.7 s, long after a single playing has ended.
  for (const auto &c : cases) {
    IDirectMusicSegment8 *segment = Load(u"midi\\short.mid");
    ASSERT_EQ(segment->SetRepeats(c.repeats), S_OK);
    Play(segment);
    EXPECT_GT(Peak(host.RenderAudio(200 * kFramesPerMs)), 1000) << c.repeats;
    host.RenderAudio(3000 * kFramesPerMs);
    EXPECT_EQ(Peak(host.RenderAudio(500 * kFramesPerMs)) > 1000, c.soundingLater) << c.repeats;
    performance->Stop(nullptr, nullptr, 0, 0);
    // The first 6 of the 100 ms are skipped to let the fade finish. The limit of 2 instead of 0
    // tolerates a trace of residue.
    EXPECT_LE(Peak(host.RenderAudio(100 * kFramesPerMs), 6 * kFramesPerMs), 2) << c.repeats;
  }
}

} // namespace
