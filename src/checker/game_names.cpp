/*
 * Looks up a name from a story and says how the entry on disk differs from what was written. The
 * name is decoded from Shift-JIS, refused early when its spelling alone rules it out, and only
 * then mapped to a host path. A found name may still carry notes on its spelling, which
 * SpellingWarnings turns into messages for the caller to report under its own heading.
 */
#include "checker/game_names.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"
#include "story/printable.h"

namespace {

// Splits at either slash; the one added at the end flushes the last component. Empty parts and "."
// are dropped, so "bmp\.\a.bmp" gives "bmp" and "a.bmp", but ".." is kept for SpellingProblem to
// find.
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

// Expects a path that starts with the game directory and one separator. The min keeps substr from
// throwing when the path is shorter than that.
std::string RelativeToStory(const std::string &path) {
  return path.substr(std::min(path.size(), GameDirectory().size() + 1));
}

// Folds ASCII letters only; the bytes of longer UTF-8 characters lie outside A to Z and pass
// unchanged.
std::string FoldedCase(std::string text) {
  for (char &c : text)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A path as a shell takes it back: in single quotes when it is printable UTF-8, else in
// $'...' with every other byte as \xNN.
std::string ShellQuoted(const std::string &path) {
  const bool plain = Utf8ToCodePoints(path) && EscapeControls(path) == path;
  std::string quoted;
  if (plain) {
    // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote and
    // opens them again: it's becomes 'it'\''s'.
    for (char c : path)
      quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "'" + quoted + "'";
  }
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char c : path) {
    if (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\')
      quoted += static_cast<char>(c);
    else
      quoted += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
  }
  return "$'" + quoted + "'";
}

// `utf8` must not be empty, since front() is called on it; LookUpGameName returns before this for
// an empty name.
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
    return {NameStatus::NotShiftJis, "", "", {}};
  if (auto problem = SpellingProblem(name, *utf8))
    return {*problem, "", "", {}};
  auto path = MapGamePath(name.c_str());
  if (!path || !IsRegularHostFile(*path))
    return {NameStatus::Missing, "", "", {}};
  const std::string onDisk = RelativeToStory(*path);
  const std::string written = Joined(Components(*utf8), '/');
  NameLookup found{NameStatus::Found, *path, "", {}};
  // An archive's names are as its author's Windows wrote them: there is nothing to mend.
  const bool mendable = StoryArchivePath().empty();
  // Names that still differ after folding differ by more than ASCII case, so renaming is
  // suggested. "BMP/Title.bmp" on disk for "bmp\title.bmp" folds to the same text and gets the
  // milder note on case below.
  if (FoldedCase(onDisk) != FoldedCase(written)) {
    if (mendable)
      found.spellingNote = "is found as " + ShellQuoted(onDisk) +
                           ", a name an unpacker left mangled; mend it with: mv " +
                           ShellQuoted(onDisk) + " " + ShellQuoted(written);
  } else if (onDisk != written) {
    found.spellingNote =
        "matches \"" + Joined(Components(onDisk), '\\') + "\" only when case is ignored";
  }
  for (const std::string &other : OtherSpellings(name.c_str()))
    found.otherSpellings.push_back(ShellQuoted(RelativeToStory(other)));
  return found;
}

std::vector<std::string> SpellingWarnings(const NameLookup &lookup) {
  std::vector<std::string> warnings;
  if (!lookup.spellingNote.empty())
    warnings.push_back(lookup.spellingNote);
  if (!lookup.otherSpellings.empty()) {
    std::string others;
    for (const std::string &other : lookup.otherSpellings)
      others += (others.empty() ? "" : ", ") + other;
    warnings.push_back("is spelt more ways than one in its folder; the player passes over " +
                       others);
  }
  return warnings;
}
