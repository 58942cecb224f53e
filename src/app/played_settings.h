// The settings the desktop plays with: the file's under the command line's, as the
// player changes them on the settings screen or by a key. A change is applied at once
// where the desktop can (the music's level, the window, auto-advance through the reader)
// and remembered; the soundfont and faithful play take effect at the next start.
#pragma once

#include "app/desktop_settings.h"
#include "platform/sdl/desktop_hooks.h"
#include "reader/settings_screen.h"

MusicLevel MusicLevelOf(const Settings &settings);

class PlayedSettings : public SettingsAccess {
public:
  PlayedSettings(RememberedSettings &remembered, const Settings &start);

  // The host the changes go to, once it has its window's hooks.
  void Attach(ComfortHost &host) { host_ = &host; }
  const Settings &Current() const override { return current_; }
  bool Change(const Settings &changed) override;
  std::vector<SettingChoice> Choices(const SettingRow &row) override;
  SizeSetting::Pixels Desktop() override;
  uint64_t Revision() const override { return revision_; }
  // A change the player made by a key or the window's edge, already in effect: remembered.
  void Took(const Settings &changed);

private:
  // False when a change waits for the next start.
  bool Apply(const Settings &before, const Settings &after);

  RememberedSettings &remembered_;
  const Settings start_;
  Settings current_;
  ComfortHost *host_ = nullptr;
  std::vector<SettingChoice> soundFonts_; // looked for once, when first shown
  uint64_t revision_ = 0;
};
