/*
 * Checks what happens to a changed setting: applied at once through the host, saved to the
 * settings file, or left waiting for the next start. Tests edit a copy of Current() and hand it to
 * Change, or to Took when the window has already acted. FakeHost then shows what was asked for,
 * and File() what was saved. Attach comes before the first change, as it gives PlayedSettings the
 * host to ask.
 */
#include "app/played_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// What the settings screen asked of the window and the sound.
class FakeHost : public ComfortHost {
public:
  // These calls have no part in settings, so they do nothing and leave no entry in asked.
  void PostToGame(UINT, int, int) override {}
  void MovePointer(int, int) override {}
  void PointerBack() override {}
  PicturePoint PointerInPicture() override { return {0, 0}; }
  void AnswerNextQuestion(int) override {}
  int Ask(const std::string &, const std::string &) override { return 0; }
  PixelView Presented() override { return {nullptr, 0, 0, 0}; }
  // Volume and mute arrive together and make one entry: level 100 with mute on is logged as "music
  // 100 muted".
  void SetMusicLevel(const MusicLevel &level) override {
    asked.push_back("music " + std::to_string(level.volume) + (level.mute ? " muted" : ""));
  }
  void SetFullScreen(bool on) override { asked.push_back(on ? "full screen" : "window"); }
  void SetWindowSize(PixelSize size) override {
    asked.push_back("size " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }
  void SetPauseUnfocused(bool pause) override { asked.push_back(pause ? "pause" : "play on"); }
  PixelSize Desktop() override { return {1920, 1080}; }

  // Entries stay in call order, so comparing the whole list also catches a call that is repeated,
  // missing or out of turn.
  std::vector<std::string> asked;
};

class PlayedSettingsTest : public ::testing::Test {
protected:
  // Must run before a test builds its RememberedSettings, so that settings are read from and saved
  // to the temporary folder and not the user's own.
  void SetUp() override { setenv("XDG_CONFIG_HOME", config.path().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  // Reads the file from disk anew at every call, so a test sees what has been saved so far.
  std::string File() const { return config.Read("vnplayer/settings.conf"); }

  TempDir config;
  FakeHost host;
};

TEST_F(PlayedSettingsTest, AChangeIsAppliedAndOnlyItIsRemembered) {
  RememberedSettings remembered;
  Settings start;
  start.fullscreen = false; // --window: not the player's change
  PlayedSettings played(remembered, start);
  played.Attach(host);
  // The same copy is changed step by step, so every Change differs from the one before by a single
  // setting.
  Settings changed = played.Current();
  changed.volume = 40;
  EXPECT_TRUE(played.Change(changed));
  changed.windowWidth = 1200;
  changed.windowHeight = 900;
  EXPECT_TRUE(played.Change(changed));
  changed.pauseUnfocused = true;
  EXPECT_TRUE(played.Change(changed));
  changed.fullscreen = true;
  EXPECT_TRUE(played.Change(changed));
  // Four changes make four entries: the volume is not sent again when the size changes, nor the
  // size when the pause does.
  EXPECT_EQ(host.asked,
            (std::vector<std::string>{"music 40", "size 1200x900", "pause", "full screen"}));
  EXPECT_EQ(played.Current(), changed);
  const std::string file = File();
  EXPECT_NE(file.find("volume = 40\n"), std::string::npos) << file;
  EXPECT_NE(file.find("window_size = 1200x900\n"), std::string::npos) << file;
  EXPECT_NE(file.find("pause_unfocused = yes\n"), std::string::npos) << file;
}

TEST_F(PlayedSettingsTest, TheSoundFontAndFaithfulPlayWaitForTheNextStart) {
  RememberedSettings remembered;
  PlayedSettings played(remembered, Settings());
  played.Attach(host);
  Settings changed = played.Current();
  changed.soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // False means that something in the change waits for the next start.
  EXPECT_FALSE(played.Change(changed));
  changed.mute = true;
  EXPECT_TRUE(played.Change(changed)); // the soundfont still waits, the mute does not
  // With the soundfont taken back nothing is left waiting, so Change answers true again.
  changed.soundFont.clear();
  EXPECT_TRUE(played.Change(changed));
  changed.faithful = true;
  EXPECT_FALSE(played.Change(changed));
  EXPECT_NE(File().find("faithful = yes\n"), std::string::npos);
  // Five changes reached the host only once, for the mute: neither the soundfont nor faithful play
  // is passed to it.
  EXPECT_EQ(host.asked, (std::vector<std::string>{"music 100 muted"}));
}

// The volume keys, F11 and the window's edge act first; what they did is only remembered.
TEST_F(PlayedSettingsTest, WhatAKeyDidIsRememberedAndNotDoneAgain) {
  RememberedSettings remembered;
  PlayedSettings played(remembered, Settings());
  played.Attach(host);
  // Taken before Took, to show that the revision moves even when the host is asked for nothing.
  const uint64_t before = played.Revision();
  Settings changed = played.Current();
  changed.volume = 70;
  played.Took(changed);
  EXPECT_TRUE(host.asked.empty());
  EXPECT_NE(played.Revision(), before);
  EXPECT_NE(File().find("volume = 70\n"), std::string::npos);
}

TEST_F(PlayedSettingsTest, TheSoundFontsAreOfferedByName) {
  RememberedSettings remembered;
  PlayedSettings played(remembered, Settings());
  const SettingRow *soundFont = nullptr;
  for (const SettingRow &row : SettingRows())
    if (row.key == std::string("soundfont"))
      soundFont = &row;
  // Stops the test here if no row has the key, since the pointer is dereferenced next.
  ASSERT_NE(soundFont, nullptr);
  const std::vector<SettingChoice> choices = played.Choices(*soundFont);
  ASSERT_FALSE(choices.empty());
  // The first choice stands for no file and has an empty value. The loop below therefore starts at
  // 1, and checks nothing on a machine where no soundfont is found.
  EXPECT_EQ(choices.front().value, "");
  for (size_t i = 1; i < choices.size(); ++i) {
    // The value is an absolute path, with its first slash at 0, while the shown text has no slash
    // at all.
    EXPECT_EQ(choices[i].value.find('/'), 0u) << choices[i].value;
    EXPECT_EQ(choices[i].shown.find('/'), std::string::npos) << choices[i].shown;
  }
  // A row without a list of choices gives an empty one.
  EXPECT_TRUE(played.Choices(SettingRows().front()).empty());
}

} // namespace
