#include "checker/story_graph.h"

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

// Where a block must start: at the first record, at a choice page and after one, after a
// page that skips, wherever some page other than the one before leads, and where the
// reachable records change.
std::vector<bool> BlockStarts(const ScenarioFileReport &file) {
  const int count = static_cast<int>(file.flows.size());
  std::vector<bool> starts(static_cast<size_t>(count) + 1, false);
  for (int number = 1; number <= count; ++number) {
    const RecordFlow &flow = file.flows[number - 1];
    starts[number - 1] = starts[number - 1] || number == 1 || flow.choice;
    for (const RecordExit &exit : ExitsOf(file.flows, number))
      if (exit.target <= count && (flow.choice || exit.target != number + 1))
        starts[exit.target - 1] = true;
    if (flow.choice || ExitsOf(file.flows, number)[0].target != number + 1)
      starts[number] = true;
    if (number > 1 && file.reachable[number - 1] != file.reachable[number - 2])
      starts[number - 1] = true;
  }
  return starts;
}

FileGraph BuildFileGraph(const ScenarioFileReport &file) {
  FileGraph graph{file.name, "", {}};
  if (!file.read || !file.inStep || file.records.empty()) {
    graph.note = !file.read ? "not found" : file.records.empty() ? "no record" : "out of step";
    return graph;
  }
  const int count = static_cast<int>(file.records.size());
  std::vector<bool> starts = BlockStarts(file);
  std::vector<int> blockOf(static_cast<size_t>(count), 0);
  for (int number = 1; number <= count; ++number) {
    if (starts[number - 1]) {
      std::string caption = Caption(file.records[number - 1].text, kCaptionGlyphs);
      const RecordFlow &flow = file.flows[number - 1];
      graph.blocks.push_back(
          {number, number, flow.choice, flow.stuck, file.reachable[number - 1], caption, {}});
    }
    graph.blocks.back().last = number;
    blockOf[number - 1] = static_cast<int>(graph.blocks.size()) - 1;
  }
  for (GraphBlock &block : graph.blocks)
    for (const RecordExit &exit : ExitsOf(file.flows, block.last))
      if (!block.stuck)
        block.exits.push_back({exit.answer, exit.target <= count ? blockOf[exit.target - 1] : -1});
  return graph;
}

} // namespace

std::vector<FileGraph> BuildStoryGraph(const StoryReport &report) {
  std::vector<FileGraph> graphs;
  for (const ScenarioFileReport &file : report.files)
    graphs.push_back(BuildFileGraph(file));
  return graphs;
}
