/*
 * Turns the program's arguments into one CommandLine and words the usage text that goes with it.
 * ParseCommandLine walks the arguments once, left to right, and the small setters refuse a bad
 * value or a contradiction as soon as they meet it. What depends on the whole line is checked
 * after the walk, so options may come in any order. Errors leave as UsageError exceptions, so a
 * CommandLine that is returned has passed the checks, except that help and version return before
 * the final one.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

#include "app/desktop_keys.h"
#include "platform/dinput.h"
#include "platform/faults.h"

namespace {

// Playing the story, its keys named as the key table names them.
std::string PlayUsage() {
  const std::string louder = ReadmeNameOf(VolumeKey::Louder);
  const std::string softer = ReadmeNameOf(VolumeKey::Softer);
  const std::string mute = ReadmeNameOf(VolumeKey::Mute);
  const std::string fullScreen = ReadmeNameOf(DesktopKey::ToggleFullScreen);
  const std::string enter = ReadmeNameOf(GameKey{DIK_RETURN});
  const std::string escape = ReadmeNameOf(GameKey{DIK_ESCAPE});
  const std::string help = ReadmeNameOf(ReaderInput::HelpKey);
  // The line breaks are fixed in the literals while the key names come from the table, so a longer
  // name widens its line instead of wrapping it.
  return "  vnplayer [--window | --fullscreen] [--volume N] [--soundfont FILE] [--faithful]\n"
         "           [GAME_DIR]\n"
         "      Play the story in GAME_DIR (default: the current directory), a folder or\n"
         "      an archive of one (.zip, .lzh, .7z, .tar, .tar.gz, .tar.xz, .rar), full\n"
         "      screen or in a window, the music at N per cent (0 to 100) with the\n"
         "      General MIDI soundfont FILE (.sf2 or .sf3). Without them, the settings\n"
         "      file decides; the keys " +
         louder + " and " + softer + " change the volume and " + mute + " mutes, " + fullScreen +
         " toggles\n"
         "      full screen, and what was changed is remembered there. --faithful takes\n"
         "      the keys, buttons and wheel exactly as the original program did: no\n"
         "      backlog, no auto-advance, " +
         enter + " a page a frame, " + escape +
         " leaving at once.\n"
         "      " +
         help +
         " shows the keys. Saves and screenshots go in the story's folder; when\n"
         "      it cannot be written (an archive too), in\n"
         "      $XDG_DATA_HOME/vnplayer/stories/NAME-ID (~/.local/share/...), which the\n"
         "      same story finds again wherever it lies.\n";
}

const char *const otherUsage =
    "  vnplayer --headless [--fail OP]... [--log-opens] --script FILE [GAME_DIR]\n"
    "      Run the story without a window, driven by the commands in FILE, and print\n"
    "      what happens as JSON lines. --fail OP makes a platform operation fail from\n"
    "      the start; --log-opens also reports every file the game opens.\n"
    "  vnplayer --check [--graph FILE.svg] [GAME_DIR]\n"
    "      Check the story's files and report every problem found; --graph also\n"
    "      draws the story's pages and branches into FILE.svg.\n"
    "  vnplayer --help\n"
    "  vnplayer --version\n";

// Desktop stands for no mode given yet, so the first mode option replaces it. The same option
// twice passes; --headless followed by --check throws.
void SetMode(CommandLine &line, RunMode mode, const std::string &option) {
  if (line.mode != RunMode::Desktop && line.mode != mode)
    throw UsageError(option + " cannot be combined with the other mode given");
  line.mode = mode;
}

// Checked while parsing, so that a mistyped operation stops the run instead of going unnoticed as
// a fault that never happens.
std::string FaultName(const std::string &name) {
  const auto &names = FaultNames();
  if (std::find(names.begin(), names.end(), name) == names.end())
    throw UsageError("--fail: unknown operation \"" + name + "\"");
  return name;
}

// Options that belong to one mode only.
void CheckCombination(const CommandLine &line) {
  bool headlessOptions = !line.faults.empty() || line.logOpens || !line.scriptFile.empty();
  if (line.mode == RunMode::Headless && line.scriptFile.empty())
    throw UsageError("--headless needs --script FILE");
  if (line.mode != RunMode::Headless && headlessOptions)
    throw UsageError("--fail, --log-opens and --script go with --headless");
  if (line.mode != RunMode::Check && !line.graphFile.empty())
    throw UsageError("--graph goes with --check");
  // These test whether an option was given, not its value: --window stores false and --volume 0
  // stores zero, and both still count as desktop options here.
  const bool desktopOptions = line.fullScreen || line.volume || line.soundFont || line.faithful;
  if (line.mode != RunMode::Desktop && desktopOptions)
    throw UsageError("--window, --fullscreen, --volume, --soundfont and --faithful go only with "
                     "playing the story");
}

// Unset, false and true are three states: unset leaves the choice to the settings file. Repeating
// the same option is accepted.
void SetFullScreen(CommandLine &line, bool fullScreen) {
  if (line.fullScreen && *line.fullScreen != fullScreen)
    throw UsageError("--window and --fullscreen cannot be combined");
  line.fullScreen = fullScreen;
}

int Volume(const std::string &text) {
  int volume = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), volume);
  // The whole text must be the number: "50%" stops at the percent sign and fails on `end`, "" and
  // "+5" fail on `error`, as does a number too large for an int, and "-5" parses but is out of
  // range.
  if (error != std::errc() || end != text.data() + text.size() || volume < 0 || volume > 100)
    throw UsageError("--volume: \"" + text + "\" is not a number from 0 to 100");
  return volume;
}

} // namespace

std::string UsageText(const std::string &settingsPath) {
  return "Usage:\n" + PlayUsage() + otherUsage +
         (settingsPath.empty()
              ? std::string("Settings: none (neither XDG_CONFIG_HOME nor HOME is set)\n")
              : "Settings: " + settingsPath + "\n");
}

CommandLine ParseCommandLine(const std::vector<std::string> &arguments) {
  CommandLine line;
  bool sawGameDirectory = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string &argument = arguments[i];
    // Takes the next argument and moves `i` onto it, so the loop doesn't read it again as an
    // option. It is taken even when it starts with a dash: "--volume --window" fails as a bad
    // number. Call it once per option.
    auto value = [&]() -> const std::string & {
      if (i + 1 == arguments.size())
        throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
    // Whichever of these comes first wins and what follows is not looked at, but an error in an
    // earlier argument has already thrown.
    if (argument == "--help" || argument == "-h" || argument == "--version") {
      line.mode = argument == "--version" ? RunMode::Version : RunMode::Help;
      return line;
    }
    if (argument == "--window" || argument == "--fullscreen")
      SetFullScreen(line, argument == "--fullscreen");
    else if (argument == "--faithful")
      line.faithful = true;
    else if (argument == "--volume")
      line.volume = Volume(value());
    else if (argument == "--soundfont")
      line.soundFont = value();
    else if (argument == "--headless")
      SetMode(line, RunMode::Headless, argument);
    else if (argument == "--check")
      SetMode(line, RunMode::Check, argument);
    else if (argument == "--fail")
      line.faults.push_back(FaultName(value()));
    else if (argument == "--log-opens")
      line.logOpens = true;
    else if (argument == "--script")
      line.scriptFile = value();
    else if (argument == "--graph")
      line.graphFile = value();
    else if (argument.size() > 1 && argument[0] == '-')
      throw UsageError("unknown option " + argument);
    else if (sawGameDirectory)
      throw UsageError("more than one GAME_DIR");
    else {
      // A lone "-" lands here too, being too short for an option.
      line.gameDirectory = argument;
      // A flag rather than a test for an empty path, so that an empty argument also counts as the
      // one directory allowed.
      sawGameDirectory = true;
    }
  }
  CheckCombination(line);
  return line;
}
