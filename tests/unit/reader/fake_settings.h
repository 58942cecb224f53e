// Settings played as the desktop plays them, for the screen's tests.
#pragma once

#include <string>
#include <vector>

#include "reader/settings_screen.h"

// The settings as the desktop would play them, the soundfont's change waiting for the next
// start.
class FakeAccess : public SettingsAccess {
public:
  const Settings &Current() const override { return settings; }
  bool Change(const Settings &changed) override {
    const bool waits = changed.soundFont != settings.soundFont;
    settings = changed;
    ++changes;
    return !waits;
  }
  std::vector<SettingChoice> Choices(const SettingRow &row) override {
    if (std::string(row.key) != "soundfont")
      return {};
    return {{"", "自動"}, {"/a.sf2", "a"}, {"/b.sf2", "b"}};
  }
  SizeSetting::Pixels Desktop() override { return desktop; }
  uint64_t Revision() const override { return changes; }

  Settings settings;
  SizeSetting::Pixels desktop{1920, 1080};
  int changes = 0;
};
