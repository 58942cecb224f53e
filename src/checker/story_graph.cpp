#include "checker/story_graph.h"

#include <algorithm>

#include "platform/encoding.h"

namespace {

// As many full-width characters as fit in a box.
constexpr size_t kCaptionGlyphs = 18;

void ReplaceAll(std::string &text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The page as one line: markers shown as breaks, at most `glyphs` characters.
std::string Caption(const std::string &cp932, size_t glyphs) {
  std::string text = Cp932ToUtf8Lossy(cp932.substr(0, cp932.find('\0')));
  ReplaceAll(text, "＊", " ");
  ReplaceAll(text, "＾", " / ");
  ReplaceAll(text, "＠", "");
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      continue;
    if (count++ == glyphs)
      return text.substr(0, at) + "…";
  }
  return text;
}

} // namespace

void FileGraphBuilder::Visit(int number, const RecordFlow &flow, bool reachable,
                             const std::string &text) {
  bool ledTo = false;
  while (!ledTo_.empty() && ledTo_.top() <= number) {
    ledTo = ledTo || ledTo_.top() == number;
    ledTo_.pop();
  }
  const bool start =
      startNext_ || flow.choice || ledTo || (number > 1 && reachable != lastReachable_);
  if (start) {
    blocks_.push_back(
        {number, number, flow.choice, flow.stuck, reachable, Caption(text, kCaptionGlyphs), {}});
    lastFlows_.emplace_back();
  }
  blocks_.back().last = number;
  lastFlows_.back() = flow;
  const std::vector<RecordExit> exits = ExitsOf(flow, number);
  for (const RecordExit &exit : exits)
    if (flow.choice || exit.target != number + 1)
      ledTo_.push(exit.target);
  startNext_ = flow.choice || exits[0].target != number + 1;
  lastReachable_ = reachable;
}

std::vector<GraphBlock> FileGraphBuilder::Finish(int count) {
  auto blockOf = [&](int64_t record) {
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), record,
                                  [](int64_t r, const GraphBlock &b) { return r < b.first; });
    return static_cast<int>(after - blocks_.begin()) - 1;
  };
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (!blocks_[i].stuck)
      for (const RecordExit &exit : ExitsOf(lastFlows_[i], blocks_[i].last))
        blocks_[i].exits.push_back({exit.answer, exit.target <= count ? blockOf(exit.target) : -1});
  lastFlows_.clear();
  return std::move(blocks_);
}
