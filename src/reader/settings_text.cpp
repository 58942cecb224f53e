/*
 * Converts the player's settings between their text form and a Settings value. ParseSettings cuts
 * the text into lines and hands each to ParseLine, which finds the key in the table from Keys()
 * and lets that entry's setter check and store the value. A setter that refuses a value leaves the
 * settings untouched, so a bad line costs only itself. FormatSettings writes out the same keys by
 * hand, so a key added to the table needs a line there too.
 */
#include <charconv>
#include <functional>

#include "reader/settings.h"

namespace {

constexpr size_t kMessagesShown = 10;

std::string_view Trim(std::string_view text) {
  // The \r matters for files with CRLF line ends, since ParseSettings cuts at \n only and leaves
  // it on the line.
  const size_t first = text.find_first_not_of(" \t\r");
  // Text of blanks alone ends here; substr would throw if it were given npos as the start.
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A piece of a stranger's file made fit for a terminal: printable ASCII, shortened.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 40))
    shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  return text.size() > 40 ? shown + "..." : shown;
}

std::optional<bool> ParseYesNo(std::string_view value) {
  std::string lower;
  // Folds ASCII letters only, whatever the locale: "Yes" and "YES" both become "yes".
  for (char c : value)
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char *yes : {"yes", "true", "on", "1"})
    if (lower == yes)
      return true;
  for (const char *no : {"no", "false", "off", "0"})
    if (lower == no)
      return false;
  return std::nullopt;
}

// The bounds are inclusive. A number too big for an int fails in from_chars itself, as do an empty
// value and a leading plus sign.
std::optional<int> ParseNumber(std::string_view value, int lowest, int highest) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars stops at the first character it can't use, so the test on the end is what refuses
  // "80%" or "8 0".
  if (error != std::errc() || end != value.data() + value.size() || number < lowest ||
      number > highest)
    return std::nullopt;
  return number;
}

struct Key {
  const char *name;
  const char *expected; // what a bad value is told it should have been
  std::function<bool(Settings &, std::string_view)> set;
};

// Makes a setter for one field. The member pointer is captured by value because the setter lives
// on in the table after this call returns.
std::function<bool(Settings &, std::string_view)> YesNo(bool Settings::*field) {
  return [field](Settings &settings, std::string_view value) {
    const std::optional<bool> parsed = ParseYesNo(value);
    if (parsed)
      settings.*field = *parsed;
    return parsed.has_value();
  };
}

std::function<bool(Settings &, std::string_view)> Number(int Settings::*field, int lowest,
                                                         int highest) {
  return [=](Settings &settings, std::string_view value) {
    const std::optional<int> parsed = ParseNumber(value, lowest, highest);
    if (parsed)
      settings.*field = *parsed;
    return parsed.has_value();
  };
}

// "800x600" splits at index 3 into "800" and "600". Blanks beside the x are refused, because
// ParseNumber takes none, and so is a second x, which would land in the height.
bool SetWindowSize(Settings &settings, std::string_view value) {
  const size_t cross = value.find('x');
  if (cross == std::string_view::npos)
    return false;
  const std::optional<int> width = ParseNumber(value.substr(0, cross), 320, 16384);
  const std::optional<int> height = ParseNumber(value.substr(cross + 1), 240, 16384);
  // Both halves are checked before either is stored, so a good width with a bad height changes
  // nothing.
  if (!width || !height)
    return false;
  settings.windowWidth = *width;
  settings.windowHeight = *height;
  return true;
}

bool SetSoundFont(Settings &settings, std::string_view value) {
  // The cast keeps UTF-8 names valid: where char is signed, their bytes from 0x80 up would count
  // as below 0x20. An empty name passes.
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20)
      return false;
  settings.soundFont = value;
  return true;
}

const std::vector<Key> &Keys() {
  // Built on the first call and kept, as ParseLine walks it again for each line that holds a
  // setting.
  static const std::vector<Key> keys{
      {"fullscreen", "yes or no", YesNo(&Settings::fullscreen)},
      {"window_size", "WIDTHxHEIGHT, at least 320x240", SetWindowSize},
      {"volume", "0 to 100", Number(&Settings::volume, 0, 100)},
      {"mute", "yes or no", YesNo(&Settings::mute)},
      {"soundfont", "a file name", SetSoundFont},
      {"auto", "yes or no", YesNo(&Settings::autoAdvance)},
      {"auto_delay_ms", "0 to 60000", Number(&Settings::autoDelayMs, 0, 60000)},
      {"auto_per_char_ms", "0 to 1000", Number(&Settings::autoPerCharMs, 0, 1000)},
      {"faithful", "yes or no", YesNo(&Settings::faithful)},
      {"pause_unfocused", "yes or no", YesNo(&Settings::pauseUnfocused)},
  };
  return keys;
}

// Why the line is ignored; nothing when it is taken.
std::optional<std::string> ParseLine(Settings &settings, std::string_view line) {
  line = Trim(line);
  // A # counts only at the start of the line. In "volume = 80 # loud" it belongs to the value,
  // which is then refused.
  if (line.empty() || line[0] == '#')
    return std::nullopt;
  // The first equals sign splits the line, so a value may hold more of them: "soundfont = a=b.sf2"
  // sets "a=b.sf2".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return "not a \"key = value\" line: \"" + Shown(line) + "\"";
  const std::string_view name = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  for (const Key &key : Keys()) {
    if (name != key.name)
      continue;
    if (key.set(settings, value))
      return std::nullopt;
    return "bad " + std::string(key.name) + " \"" + Shown(value) + "\" (" + key.expected + ")";
  }
  return "unknown key \"" + Shown(name) + "\"";
}

std::string YesNoText(bool value) {
  return value ? "yes" : "no";
}

} // namespace

// Never fails as a whole: lines that are refused leave the defaults or what earlier lines set, and
// of two good lines with the same key the later one wins.
ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  size_t lineNumber = 0, ignored = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack its \n. The text must then be emptied explicitly, since npos + 1
    // wraps to 0 and the same line would be read forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++lineNumber;
    const std::optional<std::string> why = ParseLine(parsed.settings, line);
    // Counts each ignored line but words only the first ten. Thirteen bad lines give ten messages
    // and then "3 more lines ignored".
    if (why && ++ignored <= kMessagesShown)
      parsed.ignored.push_back("line " + std::to_string(lineNumber) + ": " + *why + ", ignored");
  }
  if (ignored > kMessagesShown)
    parsed.ignored.push_back(std::to_string(ignored - kMessagesShown) + " more lines ignored");
  return parsed;
}

// Spells each value as its setter in Keys() reads it; an empty soundfont leaves nothing after the
// equals sign, which SetSoundFont accepts.
std::string FormatSettings(const Settings &settings) {
  return "# vnplayer's settings, rewritten whenever one changes. Lines are \"key = value\";\n"
         "# a line starting with # is a comment.\n"
         "fullscreen = " +
         YesNoText(settings.fullscreen) +
         "\nwindow_size = " + std::to_string(settings.windowWidth) + "x" +
         std::to_string(settings.windowHeight) + "\nvolume = " + std::to_string(settings.volume) +
         "\nmute = " + YesNoText(settings.mute) +
         "\n# empty: the first General MIDI soundfont installed\nsoundfont = " +
         settings.soundFont + "\nauto = " + YesNoText(settings.autoAdvance) +
         "\nauto_delay_ms = " + std::to_string(settings.autoDelayMs) +
         "\nauto_per_char_ms = " + std::to_string(settings.autoPerCharMs) +
         "\nfaithful = " + YesNoText(settings.faithful) +
         "\npause_unfocused = " + YesNoText(settings.pauseUnfocused) + "\n";
}
