// The settings table: one row a setting, giving its key, its field, the values it takes, its
// default and the comment written above it. Reading, writing and the defaults all come from
// the rows, so a setting is added by adding its field to Settings and its row to the table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reader/settings.h"

// Each kind reads a value (false when it is not one the setting takes), writes it, says in
// a bad line's message what was expected, and puts the default in place.

// yes, true, on, 1 / no, false, off, 0 in any case; written yes or no.
struct YesNoSetting {
  bool Settings::*field;
  bool byDefault;

  bool Read(Settings &settings, std::string_view value) const;
  std::string Written(const Settings &settings) const;
  std::string Expected() const;
  void SetDefault(Settings &settings) const { settings.*field = byDefault; }
};

// A whole number from lowest to highest; the settings screen moves it by `step` and
// shows it with `unit`.
struct NumberSetting {
  int Settings::*field;
  int lowest;
  int highest;
  int byDefault;
  int step = 1;
  const char *unit = "";

  bool Read(Settings &settings, std::string_view value) const;
  std::string Written(const Settings &settings) const;
  std::string Expected() const;
  void SetDefault(Settings &settings) const { settings.*field = byDefault; }
};

// WIDTHxHEIGHT, each from its least to `most`.
struct SizeSetting {
  struct Pixels {
    int width;
    int height;
  };
  int Settings::*width;
  int Settings::*height;
  Pixels least;
  int most;
  Pixels byDefault;

  bool Read(Settings &settings, std::string_view value) const;
  std::string Written(const Settings &settings) const;
  std::string Expected() const;
  void SetDefault(Settings &settings) const;
};

// The rest of the line, as long as it holds no control character; one of `choices` when
// there are any.
struct TextSetting {
  std::string Settings::*field;
  const char *expected; // what the text is, for a bad line's message
  const char *byDefault;
  std::span<const char *const> choices = {};

  bool Read(Settings &settings, std::string_view value) const;
  std::string Written(const Settings &settings) const { return settings.*field; }
  std::string Expected() const { return expected; }
  void SetDefault(Settings &settings) const { settings.*field = byDefault; }
};

struct SettingRow {
  const char *key;
  std::variant<YesNoSetting, NumberSetting, SizeSetting, TextSetting> kind;
  const char *comment = nullptr; // a line of its own above the setting, when there is one
  const char *label = nullptr;   // the settings screen's Japanese name (UTF-8), if any

  // The row's kind at work.
  bool Read(Settings &settings, std::string_view value) const;
  std::string Written(const Settings &settings) const;
  std::string Expected() const;
};

// In the order the file is written.
const std::vector<SettingRow> &SettingRows();
