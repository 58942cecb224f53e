/*
 * Checks the arithmetic of the volume: what a volume key makes of a level and its mute flag, and
 * what gain a level gives the samples. Both are plain functions of their arguments, so the key
 * cases are a table of before, key and after.
 */
#include <gtest/gtest.h>

#include "reader/sound_level.h"
#include "support/case_name.h"

namespace {

struct StepCase {
  SoundLevel before;
  VolumeKey key;
  SoundLevel after;
  // gtest finds this by argument-dependent lookup when it prints a case. The names are indexed by
  // the key's numeric value, so their order has to follow VolumeKey's.
  friend void PrintTo(const StepCase &c, std::ostream *out) {
    static const char *const names[] = {"louder", "softer", "mute"};
    *out << c.before.volume << (c.before.mute ? " muted, " : ", ")
         << names[static_cast<int>(c.key)];
  }
};

class VolumeKeyTest : public testing::TestWithParam<StepCase> {};

TEST_P(VolumeKeyTest, StepsByTenAndMutes) {
  const SoundLevel after = AfterVolumeKey(GetParam().before, GetParam().key);
  EXPECT_EQ(after.volume, GetParam().after.volume);
  EXPECT_EQ(after.mute, GetParam().after.mute);
}

// A step goes to the next multiple of ten, not by a flat ten: 45 goes up to 50 or down to 40, and
// 97 stops at 100. Mute flips the flag and keeps the volume; the other keys also end a mute, so a
// muted 70 becomes an audible 80 or 60.
INSTANTIATE_TEST_SUITE_P(Steps, VolumeKeyTest,
                         testing::Values(StepCase{{50, false}, VolumeKey::Louder, {60, false}},
                                         StepCase{{50, false}, VolumeKey::Softer, {40, false}},
                                         StepCase{{100, false}, VolumeKey::Louder, {100, false}},
                                         StepCase{{0, false}, VolumeKey::Softer, {0, false}},
                                         StepCase{{10, false}, VolumeKey::Softer, {0, false}},
                                         StepCase{{45, false}, VolumeKey::Louder, {50, false}},
                                         StepCase{{45, false}, VolumeKey::Softer, {40, false}},
                                         StepCase{{97, false}, VolumeKey::Louder, {100, false}},
                                         StepCase{{3, false}, VolumeKey::Softer, {0, false}},
                                         StepCase{{70, false}, VolumeKey::Mute, {70, true}},
                                         StepCase{{70, true}, VolumeKey::Mute, {70, false}},
                                         StepCase{{70, true}, VolumeKey::Louder, {80, false}},
                                         StepCase{{70, true}, VolumeKey::Softer, {60, false}}),
                         PrintedName());

TEST(SampleGain, FallsWithTheSquareOfTheVolumeAndIsNothingMuted) {
  // The gain is (volume / 100) squared, so 50 gives 0.5 * 0.5 = 0.25.
  EXPECT_DOUBLE_EQ(SampleGain({100, false}), 1.0);
  EXPECT_DOUBLE_EQ(SampleGain({50, false}), 0.25);
  EXPECT_DOUBLE_EQ(SampleGain({0, false}), 0.0);
  EXPECT_DOUBLE_EQ(SampleGain({100, true}), 0.0);
}

} // namespace
