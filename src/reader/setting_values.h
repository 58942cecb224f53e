// How the settings screen shows a row's value and moves it a step, by the row's kind:
// yes or no flips; a number moves by its step; the window size goes through the usual
// sizes and the largest that fits; a text goes through the values it can take.
#pragma once

#include <optional>
#include <string>

#include "reader/settings_screen.h"

// UTF-8.
std::string ShownValue(const SettingRow &row, const Settings &settings, SettingsAccess &access);
// `step` is 1 or -1; `wrap` goes past either end to the other, else a number stops at
// its end. Nothing when the value stays as it is.
std::optional<Settings> Stepped(const SettingRow &row, const Settings &settings, int step,
                                bool wrap, SettingsAccess &access);
