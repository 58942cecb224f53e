/*
 * Turns a slot's description and its backlog into text and back. The writers end each line with a
 * line break, so Split yields one empty part after the last line; ParseSlotInfo demands that part,
 * and ParseBacklog passes over it by its field count. A description is taken whole or refused,
 * while a backlog loses just the lines that do not parse.
 */
#include "reader/slot_record.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "reader/page_text.h"

namespace {

constexpr size_t kLongestInfoLine = 256;

// The parts are views into `text` and must not outlive it. "a\n" split at the break gives "a" and
// "", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos)
      return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field has to be the number: "12x" stops before the end, and an empty field or one
  // too large for an int is an error.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

} // namespace

SlotInfo MakeSlotInfo(std::time_t when, const std::string &pageText) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M", &local);
  const std::vector<std::string> lines = PageLines(pageText);
  return {stamp, lines.empty() ? std::string() : lines.front()};
}

std::string SlotInfoText(const SlotInfo &info) {
  return info.when + '\n' + info.firstLine + '\n';
}

std::optional<SlotInfo> ParseSlotInfo(const std::string &text) {
  const std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.size() != 3 || !lines[2].empty() || lines[0].size() > kLongestInfoLine ||
      lines[1].size() > kLongestInfoLine)
    return std::nullopt;
  return SlotInfo{std::string(lines[0]), std::string(lines[1])};
}

// A page's text and save fields never hold a tab or a line break: the scenario file's
// tokens end at white space.
std::string BacklogText(const std::deque<BacklogPage> &pages) {
  std::string text;
  for (const BacklogPage &page : pages) {
    text += std::to_string(page.answer) + '\t' + std::to_string(page.counter) + '\t';
    // A null rest is written as an empty field and comes back as a pointer to an empty string.
    text += (page.rest ? *page.rest : std::string()) + '\t' + page.text + '\n';
  }
  return text;
}

std::vector<BacklogPage> ParseBacklog(const std::string &text) {
  std::vector<BacklogPage> pages;
  for (std::string_view line : Split(text, '\n')) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 4)
      continue;
    const std::optional<int> answer = Number(fields[0]);
    const std::optional<int> counter = Number(fields[1]);
    if (!answer || !counter || *answer < 0 || *answer > 3)
      continue;
    BacklogPage page{std::string(fields[3]), *answer, *counter, nullptr};
    // Neighbouring pages with equal rest share one string instead of each holding a copy.
    if (!pages.empty() && pages.back().rest && *pages.back().rest == fields[2])
      page.rest = pages.back().rest;
    else
      page.rest = std::make_shared<const std::string>(fields[2]);
    pages.push_back(std::move(page));
  }
  return pages;
}
