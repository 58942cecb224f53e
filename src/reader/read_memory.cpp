/*
 * Keeps read pages as runs of records for each scenario file, and turns them to text and back.
 * Marking, merging and parsing all add through AddRun, which keeps a file's runs apart by at least
 * one unread record. Has relies on that: one look at the nearest run settles the answer. The
 * revision counts additions, so that a holder can tell whether the memory has changed since it was
 * last saved.
 */
#include "reader/read_memory.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kFirstLine = "vnplayer pages read 1";
constexpr std::string_view kComment =
    "# a run of pages read a line: scenario file (0 for txt\\scn01.txt), first and last record";

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  // A fourth word is enough to show that the line is no run, so the rest is not split.
  while (words.size() <= 3) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos)
      break;
    const size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The number must fill the whole word and fit an int: "12a" is refused, not read as 12.
  if (error != std::errc() || end != word.data() + word.size())
    return std::nullopt;
  return value;
}

struct Run {
  int scenario, first, last;
};

std::optional<Run> RunOf(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 3)
    return std::nullopt;
  const std::optional<int> scenario = Number(words[0]);
  const std::optional<int> first = Number(words[1]);
  const std::optional<int> last = Number(words[2]);
  if (!scenario || !first || !last || *first > *last)
    return std::nullopt;
  return Run{*scenario, *first, *last};
}

} // namespace

bool ReadMemory::Has(PageId page) const {
  const auto file = runs_.find(page.scenario);
  if (file == runs_.end())
    return false;
  // The run before the first one starting past the record is the only one that can hold it. With
  // runs 0-4 and 8-9, record 6 finds 8-9 after it, steps back to 0-4 and is not there.
  const auto after = file->second.upper_bound(page.record);
  return after != file->second.begin() && std::prev(after)->second >= page.record;
}

bool ReadMemory::Mark(PageId page) {
  if (Has(page))
    return false;
  AddRun(page.scenario, page.record, page.record);
  return true;
}

void ReadMemory::Add(const ReadMemory &other) {
  for (const auto &[scenario, runs] : other.runs_)
    for (const auto &[first, last] : runs)
      AddRun(scenario, first, last);
}

// The runs that overlap or touch [first, last] become one.
void ReadMemory::AddRun(int scenario, int first, int last) {
  std::map<int, int> &runs = runs_[scenario];
  // In 64 bits, so that adding one to the largest int does not overflow.
  int64_t low = first, high = last;
  auto at = runs.upper_bound(first);
  // The run before joins in when it reaches at least to the record just ahead of the new run.
  if (at != runs.begin() && int64_t{std::prev(at)->second} + 1 >= low)
    --at;
  // Adding 4-4 to 1-3 and 5-9 starts at 1-3, takes in both, since 5 is no more than 4 + 1, and
  // leaves 1-9.
  while (at != runs.end() && int64_t{at->first} <= high + 1) {
    low = std::min<int64_t>(low, at->first);
    high = std::max<int64_t>(high, at->second);
    at = runs.erase(at);
  }
  runs.emplace_hint(at, static_cast<int>(low), static_cast<int>(high));
  // Rises even when the run was wholly held already; Mark asks Has first and so avoids that.
  ++revision_;
}

size_t ReadMemory::RunCount() const {
  size_t count = 0;
  for (const auto &[scenario, runs] : runs_)
    count += runs.size();
  return count;
}

std::string ReadMemory::Text() const {
  std::string text;
  text.append(kFirstLine).append("\n").append(kComment).append("\n");
  for (const auto &[scenario, runs] : runs_)
    for (const auto &[first, last] : runs)
      text += std::to_string(scenario) + " " + std::to_string(first) + " " + std::to_string(last) +
              "\n";
  return text;
}

ParsedReadMemory ParseReadMemory(std::string_view text) {
  ParsedReadMemory parsed;
  bool firstLine = true;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; the bound keeps the cut within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // The ending "\r" is gone by now, so a file with Windows line ends is recognised too.
    if (std::exchange(firstLine, false)) {
      if (line != kFirstLine)
        return parsed;
      parsed.recognised = true;
      continue;
    }
    if (line.empty() || line.front() == '#')
      continue;
    // A bad line is counted and the reading goes on, so it costs no other line's pages.
    if (const std::optional<Run> run = RunOf(line))
      parsed.memory.AddRun(run->scenario, run->first, run->last);
    else
      ++parsed.ignoredLines;
  }
  return parsed;
}
