/*
 * Lays the command line's values over the settings for one run, and writes the player's own
 * changes to the settings file.
 */
#include "app/desktop_settings.h"

#include <cstdlib>

#include "platform/console/say_to_user.h"

Settings WithCommandLine(Settings settings, const CommandLine &line) {
  if (line.fullScreen)
    settings.fullscreen = *line.fullScreen;
  // A volume given also lifts a mute: with mute stored, --volume 40 plays at 40.
  if (line.volume) {
    settings.volume = *line.volume;
    settings.mute = false;
  }
  if (line.soundFont)
    settings.soundFont = *line.soundFont;
  if (line.faithful)
    settings.faithful = true;
  return settings;
}

RememberedSettings::RememberedSettings()
    : file_(SettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
  std::vector<std::string> messages;
  stored_ = file_.Read(messages);
  for (const std::string &message : messages)
    SayToUser(message);
}

void RememberedSettings::Write(const Settings &settings) {
  if (settings == stored_)
    return;
  // Set before the write, so a failed write still leaves the change in Stored().
  stored_ = settings;
  std::string message;
  if (!file_.Write(settings, message) && !toldWriteFailure_) {
    SayToUser(message);
    toldWriteFailure_ = true;
  }
}
