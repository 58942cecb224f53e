/*
 * Converts each kind of setting between its text form and its field in Settings. The kinds hold
 * member pointers, so one kind serves many fields, and SettingRow passes each call to whichever
 * kind its variant holds. Read checks the whole text before it stores anything: on false the
 * settings are as they were. Expected gives the wording for what Read accepts.
 */
#include <algorithm>
#include <charconv>
#include <optional>

#include "reader/settings_table.h"

namespace {

// Only ASCII letters are lowered, whatever the locale, so "ON" and "True" match while text with
// surrounding spaces does not.
std::optional<bool> ParseYesNo(std::string_view value) {
  std::string lower;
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

std::optional<int> ParseNumber(std::string_view value, int lowest, int highest) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The end must be reached, so "12px" fails although 12 was parsed; empty text, a leading space
  // or plus sign and a number too big for int fail as well.
  if (error != std::errc() || end != value.data() + value.size() || number < lowest ||
      number > highest)
    return std::nullopt;
  return number;
}

} // namespace

bool YesNoSetting::Read(Settings &settings, std::string_view value) const {
  const std::optional<bool> parsed = ParseYesNo(value);
  if (parsed)
    settings.*field = *parsed;
  return parsed.has_value();
}

std::string YesNoSetting::Written(const Settings &settings) const {
  return settings.*field ? "yes" : "no";
}

std::string YesNoSetting::Expected() const {
  return "yes or no";
}

bool NumberSetting::Read(Settings &settings, std::string_view value) const {
  const std::optional<int> parsed = ParseNumber(value, lowest, highest);
  if (parsed)
    settings.*field = *parsed;
  return parsed.has_value();
}

std::string NumberSetting::Written(const Settings &settings) const {
  return std::to_string(settings.*field);
}

std::string NumberSetting::Expected() const {
  return std::to_string(lowest) + " to " + std::to_string(highest);
}

bool SizeSetting::Read(Settings &settings, std::string_view value) const {
  // Splits at the first lowercase x: "800x600" gives 800 and 600, while "800x600x2" fails because
  // "600x2" is not wholly a number.
  const size_t cross = value.find('x');
  if (cross == std::string_view::npos)
    return false;
  const std::optional<int> w = ParseNumber(value.substr(0, cross), least.width, most);
  const std::optional<int> h = ParseNumber(value.substr(cross + 1), least.height, most);
  // Both halves are checked before either is stored, so a bad height cannot leave a new width
  // behind.
  if (!w || !h)
    return false;
  settings.*width = *w;
  settings.*height = *h;
  return true;
}

std::string SizeSetting::Written(const Settings &settings) const {
  return std::to_string(settings.*width) + "x" + std::to_string(settings.*height);
}

std::string SizeSetting::Expected() const {
  return "WIDTHxHEIGHT, at least " + std::to_string(least.width) + "x" +
         std::to_string(least.height);
}

void SizeSetting::SetDefault(Settings &settings) const {
  settings.*width = byDefault.width;
  settings.*height = byDefault.height;
}

bool TextSetting::Read(Settings &settings, std::string_view value) const {
  // Control characters are refused. Without the cast, bytes of 0x80 and up would be negative where
  // char is signed, and UTF-8 text would be refused too.
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20)
      return false;
  if (!choices.empty() && std::find(choices.begin(), choices.end(), value) == choices.end())
    return false;
  settings.*field = value;
  return true;
}

bool SettingRow::Read(Settings &settings, std::string_view value) const {
  return std::visit([&](const auto &kind) { return kind.Read(settings, value); }, this->kind);
}

std::string SettingRow::Written(const Settings &settings) const {
  return std::visit([&](const auto &kind) { return kind.Written(settings); }, this->kind);
}

std::string SettingRow::Expected() const {
  return std::visit([](const auto &kind) { return kind.Expected(); }, this->kind);
}
