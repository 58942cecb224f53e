#include "checker/game_names.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"

namespace {

std::vector<std::string> Components(const std::string &utf8) {
  std::vector<std::string> components;
  std::string current;
  for (char c : utf8 + "/") {
    if (c != '/' && c != '\\') {
      current += c;
      continue;
    }
    if (!current.empty() && current != ".")
      components.push_back(current);
    current.clear();
  }
  return components;
}

std::string Joined(const std::vector<std::string> &components, char separator) {
  std::string joined;
  for (const auto &component : components)
    joined += (joined.empty() ? "" : std::string(1, separator)) + component;
  return joined;
}

std::optional<NameStatus> SpellingProblem(const std::string &name, const std::string &utf8) {
  std::u32string codePoints = Cp932ToCodePoints(name);
  if (std::find(codePoints.begin(), codePoints.end(), U'\u3000') != codePoints.end())
    return NameStatus::Whitespace;
  if (utf8.front() == '\\' || utf8.front() == '/' || utf8.find(':') != std::string::npos)
    return NameStatus::Absolute;
  auto components = Components(utf8);
  if (std::find(components.begin(), components.end(), "..") != components.end())
    return NameStatus::Climbing;
  return std::nullopt;
}

} // namespace

NameLookup LookUpGameName(const std::string &name) {
  auto utf8 = Cp932ToUtf8(name);
  if (!utf8 || utf8->empty())
    return {NameStatus::NotShiftJis, "", ""};
  if (auto problem = SpellingProblem(name, *utf8))
    return {*problem, "", ""};
  auto path = MapGamePath(name.c_str());
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error))
    return {NameStatus::Missing, "", ""};
  std::string onDisk = path->substr(std::min(path->size(), GameDirectory().size() + 1));
  std::string written = Joined(Components(*utf8), '/');
  NameLookup found{NameStatus::Found, *path, ""};
  if (onDisk != written)
    found.caseOnlyMatch = Joined(Components(onDisk), '\\');
  return found;
}
