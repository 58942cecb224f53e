/*
 * Turns the text of the settings file into Settings and back, both by way of the table.
 * ParseSettings cuts the text into lines and ParseLine lets the row with the line's key read the
 * value into settings that began as the defaults. FormatSettings writes the rows in table order.
 */
#include "reader/settings.h"
#include "reader/settings_table.h"

namespace {

// With 13 bad lines the list gets ten messages and then "3 more lines ignored".
constexpr size_t kMessagesShown = 10;

std::string_view Trim(std::string_view text) {
  // The carriage return counts as blank, so files with CRLF line ends read the same.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A piece of a stranger's file made fit for a terminal: printable ASCII, shortened.
std::string Shown(std::string_view text) {
  std::string shown;
  // The limit counts bytes, so one UTF-8 character outside ASCII shows as several question marks.
  for (char c : text.substr(0, 40))
    shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  return text.size() > 40 ? shown + "..." : shown;
}

// Why the line is ignored; nothing when it is taken.
std::optional<std::string> ParseLine(Settings &settings, std::string_view line) {
  line = Trim(line);
  if (line.empty() || line[0] == '#')
    return std::nullopt;
  // Only the first equals sign splits the line: "text_log = a=b" gives the value "a=b".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return "not a \"key = value\" line: \"" + Shown(line) + "\"";
  const std::string_view name = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  // A key given twice is read twice, and the later good value stands.
  for (const SettingRow &row : SettingRows()) {
    if (name != row.key)
      continue;
    if (row.Read(settings, value))
      return std::nullopt;
    return "bad " + std::string(row.key) + " \"" + Shown(value) + "\" (" + row.Expected() + ")";
  }
  return "unknown key \"" + Shown(name) + "\"";
}

} // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  size_t lineNumber = 0, ignored = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that is left.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::optional<std::string> why = ParseLine(parsed.settings, line);
    // The count goes on past the limit, since the line after the loop needs the total.
    if (why && ++ignored <= kMessagesShown)
      parsed.ignored.push_back("line " + std::to_string(lineNumber) + ": " + *why + ", ignored");
  }
  if (ignored > kMessagesShown)
    parsed.ignored.push_back(std::to_string(ignored - kMessagesShown) + " more lines ignored");
  return parsed;
}

std::string FormatSettings(const Settings &settings) {
  std::string text = "# vnplayer's settings, rewritten whenever one changes. Lines are "
                     "\"key = value\";\n# a line starting with # is a comment.\n";
  for (const SettingRow &row : SettingRows()) {
    if (row.comment)
      text += std::string("# ") + row.comment + "\n";
    text += std::string(row.key) + " = " + row.Written(settings) + "\n";
  }
  return text;
}
