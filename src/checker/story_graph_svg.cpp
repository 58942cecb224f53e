#include "checker/story_graph_svg.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>

#include "checker/story_graph.h"
#include "story/printable.h"

namespace {

constexpr int kMargin = 24;
constexpr int kLegendHeight = 40;
constexpr int kTitleHeight = 28;
constexpr int kBoxWidth = 230;
constexpr int kRangeHeight = 38;
constexpr int kChoiceHeight = 46;
constexpr int kEndHeight = 22;
constexpr int kGap = 26;
constexpr int kLaneStart = 14;
constexpr int kLaneWidth = 14;
constexpr int kColumnGap = 40;

struct Colours {
  const char *fill;
  const char *stroke;
};
constexpr Colours kReachableRange{"#d9ecd4", "#4b7f3f"};
constexpr Colours kReachableChoice{"#fdefc0", "#a07c12"};
constexpr Colours kUnreachable{"#f4d1cc", "#b0473b"};
constexpr Colours kStuck{"#e8a59c", "#8c1d12"}; // an error of the check

// XML 1.0 holds no control character but tab, line feed and carriage return, and not
// U+FFFE or U+FFFF; the story's are written out as the report writes them.
std::string Escaped(std::string_view text) {
  const std::string printable = EscapeControls(text);
  std::string out;
  out.reserve(printable.size());
  for (size_t at = 0; at < printable.size(); ++at) {
    const char c = printable[at];
    if (c == '\xEF' && at + 2 < printable.size() && printable[at + 1] == '\xBF' &&
        (printable[at + 2] == '\xBE' || printable[at + 2] == '\xBF')) {
      at += 2;
      continue;
    }
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Most texts: the headings, and captions of ordinary pages.
bool IsPlainText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || byte == 0xC2 || byte == 0xEF || c == '&' || c == '<' ||
           c == '>' || c == '"';
  });
}

std::string Heading(const GraphBlock &block) {
  if (block.stuck)
    return "record " + std::to_string(block.first) + ": choice, stuck";
  if (block.choice)
    return "record " + std::to_string(block.first) + ": choice of " +
           std::to_string(block.exits.size());
  if (block.first == block.last)
    return "record " + std::to_string(block.first);
  return "records " + std::to_string(block.first) + "–" + std::to_string(block.last);
}

struct Arc {
  int fromY;
  int toY;
  int answer;
  int lane = 0;
};

// The highest top of the arcs in each lane so far, for the first lane below a point.
class LaneTops {
public:
  explicit LaneTops(size_t lanes) {
    while (leaves_ < lanes)
      leaves_ *= 2;
    tops_.assign(2 * leaves_, INT_MAX);
  }
  // The first lane whose arcs all start below `y`.
  int FirstBelow(int y) const {
    size_t node = 1;
    while (node < leaves_)
      node = tops_[2 * node] > y ? 2 * node : 2 * node + 1;
    return static_cast<int>(node - leaves_);
  }
  void Put(int lane, int top) {
    size_t node = leaves_ + static_cast<size_t>(lane);
    tops_[node] = top;
    for (node /= 2; node >= 1; node /= 2)
      tops_[node] = std::max(tops_[2 * node], tops_[2 * node + 1]);
  }

private:
  size_t leaves_ = 1;
  std::vector<int> tops_; // a tree: each node the greatest of its two below
};

// Arcs to one block share a lane, meeting at its arrow; overlapping lanes are apart, and
// a lane inside another nearer the boxes: laid from the bottom up, each takes the first
// lane free over its span.
int AssignLanes(std::vector<Arc> &arcs) {
  struct Span {
    int from;
    int to;
    int lane;
  };
  std::vector<std::pair<int, int>> ends; // to, from
  for (const Arc &arc : arcs)
    ends.emplace_back(arc.toY, arc.fromY);
  std::sort(ends.begin(), ends.end());
  std::vector<Span> spans; // one a target, by where they end
  for (auto [to, from] : ends)
    if (spans.empty() || spans.back().to != to)
      spans.push_back({from, to, 0});
  std::vector<Span *> order;
  for (Span &span : spans)
    order.push_back(&span);
  std::sort(order.begin(), order.end(), [](const Span *a, const Span *b) {
    return a->from != b->from ? a->from > b->from : a->to < b->to;
  });
  LaneTops lanes(spans.size());
  int used = 0;
  for (Span *span : order) {
    span->lane = lanes.FirstBelow(span->to);
    lanes.Put(span->lane, span->from);
    used = std::max(used, span->lane + 1);
  }
  for (Arc &arc : arcs)
    arc.lane = std::lower_bound(spans.begin(), spans.end(), arc.toY, [](const Span &span, int to) {
                 return span.to < to;
               })->lane;
  return used;
}

// The picture's text gathered in large pieces: a story of a million pages draws some
// hundreds of megabytes, and a stream's formatting of each number would take most of
// the time.
class SvgOut {
public:
  explicit SvgOut(std::ostream &out) : out_(out) {}
  ~SvgOut() { out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size())); }

  SvgOut &operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kPiece) {
      out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      buffer_.clear();
    }
    return *this;
  }
  SvgOut &operator<<(int number) {
    char digits[16];
    return *this << std::string_view(digits, std::to_chars(digits, digits + 16, number).ptr);
  }

private:
  static constexpr size_t kPiece = 1 << 20;
  std::ostream &out_;
  std::string buffer_;
};

// Where a column's blocks and arcs go, worked out before anything is written: the
// picture's size comes first in the file.
struct ColumnLayout {
  std::vector<int> tops; // of each block, and last of the end of the file
  std::vector<Arc> arcs; // exits to any block but the one right below
  int lanes = 0;

  int Width() const { return kBoxWidth + kLaneStart + lanes * kLaneWidth; }
  int Bottom() const { return tops.back() + kEndHeight + kMargin; }
};

int BlockHeight(const GraphBlock &block) {
  return block.choice ? kChoiceHeight : kRangeHeight;
}

int ExitTarget(const FileGraph &graph, const GraphExit &exit) {
  return exit.toBlock < 0 ? static_cast<int>(graph.blocks.size()) : exit.toBlock;
}

ColumnLayout LayOutColumn(const FileGraph &graph) {
  ColumnLayout layout;
  int top = kMargin + kLegendHeight + kTitleHeight;
  for (const GraphBlock &block : graph.blocks) {
    layout.tops.push_back(top);
    top += BlockHeight(block) + kGap;
  }
  layout.tops.push_back(top);
  for (size_t i = 0; i < graph.blocks.size(); ++i)
    for (const GraphExit &exit : graph.blocks[i].exits) {
      const int target = ExitTarget(graph, exit);
      if (target != static_cast<int>(i) + 1)
        layout.arcs.push_back(
            {layout.tops[i] + (exit.answer > 0 ? 12 * exit.answer : kRangeHeight - 10),
             layout.tops[static_cast<size_t>(target)] + 12, exit.answer});
    }
  layout.lanes = AssignLanes(layout.arcs);
  return layout;
}

class SvgWriter {
public:
  explicit SvgWriter(std::ostream &out) : out_(out) {}

  void Story(const std::vector<FileGraph> &graphs) {
    std::vector<ColumnLayout> layouts;
    int width = kMargin;
    int height = 0;
    for (const FileGraph &graph : graphs) {
      layouts.push_back(LayOutColumn(graph));
      width += layouts.back().Width() + kColumnGap;
      height = std::max(height, layouts.back().Bottom());
    }
    Header(std::max(width - kColumnGap + kMargin, 4 * 190 + kMargin), height);
    Legend();
    int left = kMargin;
    for (size_t i = 0; i < graphs.size(); ++i) {
      Column(graphs[i], layouts[i], left);
      left += layouts[i].Width() + kColumnGap;
    }
    out_ << "</svg>\n";
  }

private:
  void Header(int width, int height) {
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
         << height << "\" viewBox=\"0 0 " << width << " " << height
         << "\" font-family=\"DejaVu Sans, IPAPGothic, sans-serif\">\n"
         << "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
            "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 "
            "z\" fill=\"#444444\"/></marker></defs>\n"
         << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  }

  void Legend() {
    int x = kMargin;
    for (auto [colours, label] :
         {std::pair{kReachableRange, "records read in order"},
          std::pair{kReachableChoice, "choice page"}, std::pair{kUnreachable, "never shown"},
          std::pair{kStuck, "stuck: no answer leaves it"}}) {
      Rect(x, kMargin, 18, 14, 3, colours.fill, colours.stroke, false);
      Text(x + 24, kMargin + 12, label, 12, "normal");
      x += 190;
    }
  }

  void Column(const FileGraph &graph, const ColumnLayout &layout, int left) {
    const int top = kMargin + kLegendHeight;
    Text(left, top + 16, graph.name + (graph.note.empty() ? "" : ": " + graph.note), 14, "bold");
    endTop_ = layout.tops.back();
    if (!graph.blocks.empty())
      EndOfFile(left, endTop_);
    Exits(graph, layout, left);
    for (size_t i = 0; i < graph.blocks.size(); ++i)
      Block(graph.blocks[i], left, layout.tops[i]);
    LinkFromLastFile(graph, left, layout.tops.front());
  }

  // An exit to the block right below goes straight down; any other is an arc on the
  // right.
  void Exits(const FileGraph &graph, const ColumnLayout &layout, int left) {
    for (size_t i = 0; i < graph.blocks.size(); ++i) {
      const int bottom = layout.tops[i] + BlockHeight(graph.blocks[i]);
      for (const GraphExit &exit : graph.blocks[i].exits) {
        const int target = ExitTarget(graph, exit);
        if (target == static_cast<int>(i) + 1)
          Down(left + kBoxWidth / 2 + 12 * std::max(0, exit.answer - 1), bottom,
               layout.tops[static_cast<size_t>(target)], exit.answer);
      }
    }
    for (const Arc &arc : layout.arcs)
      Skip(left + kBoxWidth, arc);
  }

  // The end of one file leads to the start of the next: along the gap between them.
  void LinkFromLastFile(const FileGraph &graph, int left, int firstTop) {
    if (graph.blocks.empty()) {
      lastEnd_.reset();
      return;
    }
    if (lastEnd_) {
      const int gapX = left - kColumnGap / 2;
      out_ << "<polyline points=\"" << lastEnd_->first << "," << lastEnd_->second << " "
           << lastEnd_->first << "," << lastEnd_->second + 8 << " " << gapX << ","
           << lastEnd_->second + 8 << " " << gapX << "," << firstTop + 12 << " " << left << ","
           << firstTop + 12 << "\" fill=\"none\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    }
    lastEnd_ = {left + kBoxWidth / 2, endTop_ + kEndHeight};
  }

  void EndOfFile(int left, int top) {
    Rect(left + kBoxWidth / 4, top, kBoxWidth / 2, kEndHeight, 11, "#eeeeee", "#777777", false);
    Text(left + kBoxWidth / 2 - 40, top + 15, "end of the file", 11, "normal");
  }

  void Block(const GraphBlock &block, int left, int top) {
    Colours colours = block.stuck        ? kStuck
                      : !block.reachable ? kUnreachable
                      : block.choice     ? kReachableChoice
                                         : kReachableRange;
    Rect(left, top, kBoxWidth, BlockHeight(block), block.choice ? 14 : 3, colours.fill,
         colours.stroke, !block.reachable);
    Text(left + 8, top + 15, Heading(block), 12, "bold");
    Text(left + 8, top + 31, block.caption, 11, "normal");
  }

  void Down(int x, int fromY, int toY, int answer) {
    out_ << "<line x1=\"" << x << "\" y1=\"" << fromY << "\" x2=\"" << x << "\" y2=\"" << toY
         << "\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    if (answer > 0)
      Text(x + 3, fromY + 12, std::to_string(answer), 10, "bold");
  }

  void Skip(int right, const Arc &arc) {
    int x = right + kLaneStart + arc.lane * kLaneWidth;
    out_ << "<path d=\"M" << right << "," << arc.fromY << " H" << x << " V" << arc.toY << " H"
         << right << "\" fill=\"none\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    if (arc.answer > 0)
      Text(right + 2, arc.fromY - 2, std::to_string(arc.answer), 10, "bold");
  }

  void Rect(int x, int y, int width, int height, int radius, const char *fill, const char *stroke,
            bool dashed) {
    out_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\""
         << height << "\" rx=\"" << radius << "\" fill=\"" << fill << "\" stroke=\"" << stroke
         << "\" stroke-width=\"1.5\"" << (dashed ? " stroke-dasharray=\"5,3\"" : "") << "/>\n";
  }

  void Text(int x, int y, const std::string &text, int size, const char *weight) {
    out_ << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"" << size << "\" font-weight=\""
         << weight << "\">";
    if (IsPlainText(text))
      out_ << text;
    else
      out_ << Escaped(text);
    out_ << "</text>\n";
  }

  SvgOut out_;
  int endTop_ = 0;
  std::optional<std::pair<int, int>> lastEnd_; // below the last file's end box
};

} // namespace

std::string StoryGraphSvg(const StoryReport &report) {
  std::ostringstream svg;
  SvgWriter(svg).Story(report.graphs);
  return svg.str();
}

bool WriteStoryGraphSvg(const StoryReport &report, const std::string &path) {
  std::ofstream out(path, std::ios::binary);
  SvgWriter(out).Story(report.graphs);
  out.close();
  return out.good();
}
