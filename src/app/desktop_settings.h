// The settings the desktop plays with, and what it remembers of the player's changes.
#pragma once

#include "app/command_line.h"
#include "reader/settings.h"

// The command line's values over the file's.
Settings WithCommandLine(Settings settings, const CommandLine &line);

// The file's settings as the player left them; a change is written at once, and only
// what the player changed (not the command line's values) is kept.
class RememberedSettings {
public:
  // Reads the file of the player's configuration folder, telling standard error what
  // it ignored.
  RememberedSettings();

  const Settings &Stored() const { return stored_; }
  std::string Path() const { return file_.Path(); }
  template <typename Change> void Remember(Change change) {
    Settings changed = stored_;
    change(changed);
    Write(changed);
  }

private:
  void Write(const Settings &settings);

  SettingsFile file_;
  Settings stored_;
  bool toldWriteFailure_ = false;
};
