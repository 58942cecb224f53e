// The program's command line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class RunMode { Desktop, Headless, Check, Help, Version };

struct CommandLine {
  RunMode mode = RunMode::Desktop;
  // Desktop only; what is not given comes from the settings file.
  std::optional<bool> fullScreen;
  std::optional<int> volume;
  std::optional<std::string> soundFont;
  bool faithful = false; // the desktop without its reader comforts
  std::vector<std::string> faults;
  bool logOpens = false;
  std::string scriptFile;
  std::string graphFile;
  std::string gameDirectory = ".";
};

// A command line that makes no sense; the message says why.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

// Names the settings file at `settingsPath`, or says there is none when it is empty.
std::string UsageText(const std::string &settingsPath);
