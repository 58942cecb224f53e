/*
 * Drives a SettingsScreen with key presses and pointer moves and checks what it shows and which
 * settings it changes through a FakeAccess. The screen and the test work on the same
 * access.settings, so a test can set a value directly and then ask the screen for it, or press a
 * key and read the setting. Rows are found by key, not by index: RowOf finds the table's row,
 * FocusOn moves the screen's focus to it. The step cases start and end with a value as the
 * settings file writes it, so they also rely on the row's Read and Written.
 */
#include "reader/settings_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "reader/setting_values.h"
#include "unit/reader/fake_settings.h"

namespace {

// An unknown key throws, so a misspelt key in a case fails that test instead of silently checking
// another row.
const SettingRow &RowOf(const std::string &key) {
  for (const SettingRow &row : SettingRows())
    if (row.key == key)
      return row;
  throw std::invalid_argument(key);
}

// Presses Down at most RowCount() times, a full round from whichever row has the focus, so a key
// the screen lacks ends in a failed assertion and not in an endless loop. The ASSERT_EQ leaves
// only this helper; the calling test goes on.
void FocusOn(SettingsScreen &screen, const std::string &key) {
  for (int i = 0; i < screen.RowCount() && screen.Row(screen.Focused()).key != key; ++i)
    screen.Press(ScreenKey::Down);
  ASSERT_EQ(screen.Row(screen.Focused()).key, key);
}

TEST(SettingsScreen, ShowsEveryRowOfTheTableOnceInItsOrder) {
  FakeAccess access;
  SettingsScreen screen(access);
  ASSERT_EQ(screen.RowCount(), static_cast<int>(SettingRows().size()));
  ASSERT_LE(screen.RowCount(), kSettingsRowsFit) << "more rows than fit: the screen must scroll";
  std::set<std::string> keys;
  for (int i = 0; i < screen.RowCount(); ++i) {
    // Compares addresses: the screen has to hand out the table's own rows, not copies of them.
    EXPECT_EQ(&screen.Row(i), &SettingRows()[i]);
    // insert gives false in second for a key already in the set, which is how a duplicate row
    // shows.
    EXPECT_TRUE(keys.insert(screen.Row(i).key).second) << screen.Row(i).key << " twice";
    EXPECT_NE(screen.Label(i).find(screen.Row(i).key), std::string::npos) << screen.Label(i);
    EXPECT_FALSE(screen.Value(i).empty()) << screen.Row(i).key;
    EXPECT_LE(screen.RowBox(i).bottom, 560) << "over the hint";
  }
}

struct StepCase {
  const char *key;
  const char *from; // as the settings file writes it
  std::vector<ScreenKey> keys;
  const char *to;
  // GoogleTest finds this by argument lookup and uses it to name the case in failure messages.
  friend void PrintTo(const StepCase &c, std::ostream *out) { *out << c.key << " from " << c.from; }
};

class SettingsStepTest : public testing::TestWithParam<StepCase> {};

// Right takes volume from 95 to 100, not 105, as the step is cut at the end. A value that is none
// of the choices, such as 1024x768, goes to the first choice with Right and to the last with Left.
TEST_P(SettingsStepTest, MovesTheValue) {
  const StepCase &c = GetParam();
  FakeAccess access;
  const SettingRow &row = RowOf(c.key);
  // Stops a case whose starting value the row itself refuses, before the presses could hide that.
  ASSERT_TRUE(row.Read(access.settings, c.from));
  SettingsScreen screen(access);
  screen.Open();
  FocusOn(screen, c.key);
  for (ScreenKey key : c.keys)
    screen.Press(key);
  EXPECT_EQ(row.Written(access.settings), c.to);
}

using K = ScreenKey;
// ← → stop a number at its ends; Enter and a click go on round; lists always go round.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsStepTest,
    testing::Values(
        StepCase{"volume", "50", {K::Right}, "60"},
        StepCase{"volume", "50", {K::Left, K::Left}, "30"},
        StepCase{"volume", "100", {K::Right}, "100"}, StepCase{"volume", "0", {K::Left}, "0"},
        StepCase{"volume", "100", {K::Enter}, "0"}, StepCase{"volume", "95", {K::Right}, "100"},
        StepCase{"mute", "no", {K::Right}, "yes"}, StepCase{"mute", "yes", {K::Left}, "no"},
        StepCase{"fullscreen", "yes", {K::Enter, K::Enter}, "yes"},
        StepCase{"auto_delay_ms", "1500", {K::Right}, "1750"},
        StepCase{"auto_delay_ms", "60000", {K::Enter}, "0"},
        StepCase{"auto_per_char_ms", "0", {K::Left}, "0"},
        StepCase{"window_size", "800x600", {K::Right}, "1200x900"},
        StepCase{"window_size", "800x600", {K::Right, K::Right}, "1440x1080"},
        StepCase{"window_size", "1440x1080", {K::Right}, "800x600"},
        StepCase{"window_size", "800x600", {K::Left}, "1440x1080"},
        StepCase{"window_size", "1024x768", {K::Right}, "800x600"},
        StepCase{"window_size", "1024x768", {K::Left}, "1440x1080"},
        StepCase{"soundfont", "", {K::Right}, "/a.sf2"},
        StepCase{"soundfont", "", {K::Left}, "/b.sf2"},
        StepCase{"soundfont", "/b.sf2", {K::Enter}, ""},
        StepCase{"soundfont", "/elsewhere.sf2", {K::Right}, ""}));

// 800x600, 1200x900 and 1600x1200 where the desktop has room, then the largest that fits.
TEST(SettingsScreen, TheWindowSizesAreThoseTheDesktopHasRoomFor) {
  // The last size in each round keeps 4:3. A desktop 1080 high gives 1080 * 4 / 3 = 1440 wide; one
  // 740 high gives 986.67, cut to 986.
  const struct {
    SizeSetting::Pixels desktop;
    std::vector<std::string> sizes; // from 800x600 on
  } cases[] = {
      {{2560, 1440}, {"1200x900", "1600x1200", "1920x1440", "800x600"}},
      {{1920, 1080}, {"1200x900", "1440x1080", "800x600"}},
      {{1024, 740}, {"986x740", "800x600"}},
  };
  for (const auto &c : cases) {
    FakeAccess access;
    access.desktop = c.desktop;
    SettingsScreen screen(access);
    FocusOn(screen, "window_size");
    // Each list ends with 800x600, the default the settings start from, so the last press also
    // checks that the sizes go round.
    for (const std::string &size : c.sizes) {
      screen.Press(ScreenKey::Right);
      EXPECT_EQ(RowOf("window_size").Written(access.settings), size) << c.desktop.width;
    }
  }
}

TEST(SettingsScreen, TheLargestWindowIsNamed) {
  FakeAccess access;
  access.desktop = {1024, 740};
  access.settings.windowWidth = 986;
  access.settings.windowHeight = 740;
  SettingsScreen screen(access);
  FocusOn(screen, "window_size");
  EXPECT_EQ(screen.Value(screen.Focused()), "画面に合わせる 986×740");
  // The same screen is asked again after the settings change under it, so Value must not answer
  // from a text kept earlier.
  access.settings.windowWidth = 800;
  access.settings.windowHeight = 600;
  EXPECT_EQ(screen.Value(screen.Focused()), "800×600");
}

TEST(SettingsScreen, FittingWindowKeepsThePicturesShape) {
  const struct {
    // On 1280x1024 the width is the limit, 1280 * 3 / 4 = 960; on 1920x1080 it is the height.
    // 640x480 stays as it is and is not raised to 800x600.
    SizeSetting::Pixels desktop, window;
  } cases[] = {{{1920, 1080}, {1440, 1080}},
               {{1024, 768}, {1024, 768}},
               {{1280, 1024}, {1280, 960}},
               {{640, 480}, {640, 480}}};
  for (const auto &c : cases) {
    const SizeSetting::Pixels window = FittingWindow(c.desktop);
    EXPECT_EQ(window.width, c.window.width) << c.desktop.width << "x" << c.desktop.height;
    EXPECT_EQ(window.height, c.window.height) << c.desktop.width << "x" << c.desktop.height;
  }
}

TEST(SettingsScreen, TheFocusGoesRoundAndNothingChangesOnTheWay) {
  FakeAccess access;
  SettingsScreen screen(access);
  // A new screen has its focus on row 0, so Up has to wrap to the last row.
  screen.Press(ScreenKey::Up);
  EXPECT_EQ(screen.Focused(), screen.RowCount() - 1);
  screen.Press(ScreenKey::Down);
  EXPECT_EQ(screen.Focused(), 0);
  EXPECT_EQ(access.changes, 0);
}

TEST(SettingsScreen, ThePointerFocusesARowAndAClickStepsIt) {
  FakeAccess access;
  access.settings.volume = 50;
  SettingsScreen screen(access);
  screen.Open();
  int volume = 0;
  while (screen.Row(volume).key != std::string("volume"))
    ++volume;
  const ScreenBox box = screen.RowBox(volume);
  const int y = (box.top + box.bottom) / 2;
  screen.PointerAt(100, y);
  EXPECT_EQ(screen.Focused(), volume);
  // A click carries no position of its own: the screen uses the last PointerAt, so the pointer has
  // to be moved first. Left of the values it steps up, 50 to 60.
  screen.Press(ScreenKey::Click);
  EXPECT_EQ(access.settings.volume, 60);
  // Just inside the value column a click steps down instead: 60 to 50 to 40.
  screen.PointerAt(kSettingsValueLeft + 4, y);
  screen.Press(ScreenKey::Click);
  screen.Press(ScreenKey::Click);
  EXPECT_EQ(access.settings.volume, 40);
  // Outside the rows the pointer changes nothing.
  screen.PointerAt(100, 5);
  screen.Press(ScreenKey::Click);
  EXPECT_EQ(screen.Focused(), volume);
  EXPECT_EQ(access.settings.volume, 40);
  screen.Press(ScreenKey::Close);
  EXPECT_FALSE(screen.IsOpen());
}

TEST(SettingsScreen, TheFocusedRowAsALineAndWhatWaitsForTheNextStart) {
  FakeAccess access;
  SettingsScreen screen(access);
  FocusOn(screen, "volume");
  EXPECT_EQ(screen.FocusedText(), "音量  volume: 100 %");
  FocusOn(screen, "soundfont");
  EXPECT_EQ(screen.FocusedText(), "サウンドフォント  soundfont: 自動");
  // Steps from the empty value to "/a.sf2", which the line shows as "a" with the note that it
  // waits.
  screen.Press(ScreenKey::Right);
  EXPECT_TRUE(screen.Waits(screen.Focused()));
  EXPECT_EQ(screen.FocusedText(), "サウンドフォント  soundfont: a (次回の起動から)");
  FocusOn(screen, "mute");
  // Taken before the press, as only a difference between two revisions tells that the screen has
  // to be drawn anew.
  const uint64_t before = screen.Revision();
  screen.Press(ScreenKey::Enter);
  EXPECT_FALSE(screen.Waits(screen.Focused()));
  EXPECT_EQ(screen.FocusedText(), "消音  mute: オン");
  EXPECT_NE(screen.Revision(), before);
}

} // namespace
