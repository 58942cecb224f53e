// The demo's music as a player hears it: every piece at a proper level on both Debian
// soundfonts, and a stop that does not click.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dmusic/soundfont.h"
#include "platform/dmusic/synth.h"

namespace {

constexpr int kFramesPerSecond = MusicSynth::kSampleRate;

struct Level {
  double peakDb;
  double rmsDb;
  int clipped; // samples at full scale
};

double Db(double amplitude) {
  return 20 * std::log10(std::max(amplitude, 1.0) / 32768);
}

Level Measure(const std::vector<int16_t> &samples) {
  double peak = 0, sum = 0;
  int clipped = 0;
  for (int16_t sample : samples) {
    peak = std::max(peak, std::abs(static_cast<double>(sample)));
    sum += static_cast<double>(sample) * sample;
    clipped += sample == 32767 || sample == -32768;
  }
  return {Db(peak), Db(std::sqrt(sum / std::max<size_t>(samples.size(), 1))), clipped};
}

std::shared_ptr<const std::string> Piece(const std::string &name) {
#ifdef VN_DEMO_STORY
  std::ifstream in(std::string(VN_DEMO_STORY) + "/midi/" + name, std::ios::binary);
  if (in)
    return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>());
#endif
  return nullptr;
}

// Two plays of the piece (its loop's seam among them), to the end of the last note's release.
std::vector<int16_t> PlayTwice(MusicSynth &synth, std::shared_ptr<const std::string> piece) {
  synth.Play(std::move(piece), 2);
  std::vector<int16_t> samples, block(2 * kFramesPerSecond);
  for (int second = 0; second < 240; ++second) {
    synth.Render(block.data(), kFramesPerSecond);
    if (Measure(block).peakDb < -80)
      break;
    samples.insert(samples.end(), block.begin(), block.end());
  }
  return samples;
}

const char *const pieces[] = {"title.mid", "natsu.mid", "umi.mid", "yoru.mid", "classic.MIDI"};
const char *const soundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                  "/usr/share/sounds/sf2/TimGM6mb.sf2"};

TEST(MusicLevel, EveryPiecePeaksBetweenMinusSixAndMinusOneDbfs) {
  if (!Piece("title.mid"))
    GTEST_SKIP() << "the build has no demo story";
  for (const char *soundFont : soundFonts) {
    if (!std::filesystem::exists(soundFont))
      continue;
    MusicSynth synth(SoundFontSearch{soundFont, "", "", ""});
    ASSERT_TRUE(synth.WaitUntilReady()) << soundFont;
    for (const char *piece : pieces) {
      const Level level = Measure(PlayTwice(synth, Piece(piece)));
      std::printf("%-13s %-38s peak %6.1f dBFS, RMS %6.1f dBFS\n", piece, soundFont, level.peakDb,
                  level.rmsDb);
      EXPECT_GE(level.peakDb, -6) << piece << " with " << soundFont;
      EXPECT_LE(level.peakDb, -1) << piece << " with " << soundFont;
      EXPECT_EQ(level.clipped, 0) << piece << " with " << soundFont;
    }
  }
}

// Compressed samples (Ogg Vorbis inside the soundfont) play as well as plain ones.
TEST(MusicLevel, AnSf3SoundFontPlays) {
  const char *sf3 = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
  const auto title = Piece("title.mid");
  if (!title || !std::filesystem::exists(sf3))
    GTEST_SKIP() << "no demo story or no " << sf3;
  MusicSynth synth(SoundFontSearch{sf3, "", "", ""});
  ASSERT_TRUE(synth.WaitUntilReady());
  synth.Play(title, MusicSynth::kEndless);
  std::vector<int16_t> samples(4 * kFramesPerSecond * 2);
  synth.Render(samples.data(), 4 * kFramesPerSecond);
  EXPECT_GT(Measure(samples).peakDb, -20);
}

int LargestStep(const int16_t *samples, size_t count) {
  int largest = 0;
  for (size_t i = 2; i < count; ++i)
    largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));
  return largest;
}

// Stopped at any moment, the music turns down over 5 ms: no step from one sample to the
// next larger than the music's own, and silence from the 6th millisecond on.
TEST(MusicLevel, AStopFadesOutWithoutAClick) {
  const auto title = Piece("title.mid");
  if (!title)
    GTEST_SKIP() << "the build has no demo story";
  MusicSynth synth(CurrentSoundFontSearch());
  ASSERT_TRUE(synth.WaitUntilReady());
  constexpr int kFramesPerMs = kFramesPerSecond / 1000;
  for (int stopAtMs : {1500, 2750, 4100}) {
    synth.Play(title, MusicSynth::kEndless);
    std::vector<int16_t> before(static_cast<size_t>(stopAtMs) * kFramesPerMs * 2);
    synth.Render(before.data(), stopAtMs * kFramesPerMs);
    synth.Stop();
    std::vector<int16_t> after(20 * kFramesPerMs * 2);
    synth.Render(after.data(), 20 * kFramesPerMs);
    ASSERT_GT(Measure({before.end() - 200 * kFramesPerMs, before.end()}).peakDb, -30) << stopAtMs;
    // The seam too: the last sample before the stop and the first after it.
    std::vector<int16_t> seam{before.end() - 100 * kFramesPerMs * 2, before.end()};
    seam.insert(seam.end(), after.begin(), after.end());
    const int music = LargestStep(seam.data(), 100 * kFramesPerMs * 2);
    EXPECT_LE(LargestStep(seam.data() + 100 * kFramesPerMs * 2 - 2, 20 * kFramesPerMs * 2 + 2),
              music)
        << "stopped at " << stopAtMs << " ms";
    EXPECT_LT(Measure({after.begin() + 6 * kFramesPerMs * 2, after.end()}).peakDb, -80)
        << "stopped at " << stopAtMs << " ms";
  }
}

} // namespace
