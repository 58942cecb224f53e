// What the desktop remembers between runs: settings.conf in the player's configuration
// folder, `key = value` lines with `#` comments. A bad line is ignored with a message;
// a missing or unreadable file gives the defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each field's key, values and default are its row in the settings table
// (reader/settings_table.cpp).
struct Settings {
  Settings(); // the table's defaults

  // Zero before the defaults go in, so that a field given no row is never left unset.
  bool fullscreen{};
  int windowWidth{};
  int windowHeight{};
  int volume{}; // per cent of the music's full level
  bool mute{};
  std::string soundFont; // empty: the first installed one
  bool autoAdvance{};
  int autoDelayMs{};   // after a page is complete
  int autoPerCharMs{}; // more for each character of the page
  bool faithful{};     // the original program's input, no comforts
  bool pauseUnfocused{};
  int textSpeed{};           // characters a second a page comes at; 0: whole at once
  bool skipUnread{};         // Ctrl and 早送 read on over pages not read before too
  bool copyText{};           // every page onto the clipboard as it appears
  int textSocket{};          // the text socket's port on 127.0.0.1; 0: none
  std::string textLog;       // the file each page is appended to; empty: none
  int slotPage{};            // the slot screen's, from 1
  bool voice{};              // self-voicing
  std::string voiceReadings; // auto, kana or text (reader/voice_readings.h)

  bool operator==(const Settings &) const = default;
};

struct ParsedSettings {
  Settings settings;
  std::vector<std::string> ignored; // one message per ignored line, "line N: ..."
};

// Values absent from the text keep their defaults.
ParsedSettings ParseSettings(std::string_view text);
// Every key, as ParseSettings reads it back.
std::string FormatSettings(const Settings &settings);

// $XDG_CONFIG_HOME/vnplayer (an absolute XDG_CONFIG_HOME only), else $HOME/.config/vnplayer;
// none without either. The arguments are the variables' values, null when unset.
std::optional<std::string> SettingsFolder(const char *xdgConfigHome, const char *home);

// The settings file of one folder. Reading and writing never fail the caller: what goes
// wrong is a message.
class SettingsFile {
public:
  explicit SettingsFile(std::optional<std::string> folder) : folder_(std::move(folder)) {}

  // The path shown to the player (--help, messages); empty without a folder.
  std::string Path() const;
  // The file's settings, the defaults when there is none; `messages` gets what was ignored.
  Settings Read(std::vector<std::string> &messages);
  // Replaces the file with `settings` (a temporary file renamed over it), creating the
  // folder; nothing when the file already holds them. False with a message on failure.
  bool Write(const Settings &settings, std::string &message);

private:
  std::optional<std::string> folder_;
  std::optional<std::string> written_; // the text the file holds, when known
};
