#include "checker/story_graph.h"

#include <algorithm>
#include <climits>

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
    if (blocks_.empty() || text != lastCaptionText_) {
      lastCaptionText_ = text;
      lastCaption_ = Caption(text, kCaptionGlyphs);
    }
    blocks_.push_back({lastCaption_, number, number, {}, flow.choice, flow.stuck, reachable});
  }
  GraphBlock &block = blocks_.back();
  block.last = number;
  block.exits = {};
  const std::vector<RecordExit> exits = ExitsOf(flow, number);
  for (const RecordExit &exit : exits) {
    if (flow.choice || exit.target != number + 1)
      ledTo_.push(exit.target);
    if (!block.stuck)
      block.exits.push_back(
          {exit.answer, static_cast<int>(std::min<int64_t>(exit.target, INT_MAX))});
  }
  startNext_ = flow.choice || exits[0].target != number + 1;
  lastReachable_ = reachable;
}

// Every exit leads past its own block: the block it leads to is found from there, in
// steps that double, then halving (most exits lead a block or two on).
int FileGraphBuilder::BlockOf(int64_t record, size_t from) const {
  size_t step = 1;
  size_t below = from;
  while (below + step < blocks_.size() && blocks_[below + step].first <= record) {
    below += step;
    step *= 2;
  }
  for (; step > 0; step /= 2)
    if (below + step < blocks_.size() && blocks_[below + step].first <= record)
      below += step;
  return static_cast<int>(below);
}

std::vector<GraphBlock> FileGraphBuilder::Finish(int count) {
  for (size_t i = 0; i < blocks_.size(); ++i)
    for (GraphExit &exit : blocks_[i].exits)
      exit.toBlock = exit.toBlock <= count ? BlockOf(exit.toBlock, i) : -1;
  return std::move(blocks_);
}
