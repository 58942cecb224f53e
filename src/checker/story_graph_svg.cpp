#include "checker/story_graph_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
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

struct Arc {
  int fromY;
  int toY;
  int answer;
  int target; // the block it leads to; the blocks' count for the end of the file
  int lane = 0;
};

// The highest top of the arcs in each lane so far, for the first lane below a point.
// It holds the lanes used so far, and doubles when none is free: few lanes, few levels.
class LaneTops {
public:
  // The first lane whose arcs all start below `y`.
  int FirstBelow(int y) {
    if (tops_[1] <= y)
      Grow();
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
  void Grow() {
    std::vector<int> tops(4 * leaves_, INT_MAX);
    for (size_t level = leaves_; level >= 1; level /= 2)
      std::copy_n(tops_.begin() + static_cast<ptrdiff_t>(level), level,
                  tops.begin() + static_cast<ptrdiff_t>(2 * level));
    tops_ = std::move(tops);
    leaves_ *= 2;
  }

  size_t leaves_ = 1;
  std::vector<int> tops_ = {INT_MAX, INT_MAX}; // a tree: each node the greatest of its two below
};

// Arcs to one block share a lane, meeting at its arrow; overlapping lanes are apart, and
// a lane inside another nearer the boxes: laid from the bottom up, each takes the first
// lane free over its span, from the highest start of its arcs to its block.
int AssignLanes(std::vector<Arc> &arcs, size_t targets) {
  struct Span {
    int from;
    int to;
    int target;
  };
  std::vector<int> highest(targets, INT_MAX);
  std::vector<int> toY(targets);
  for (const Arc &arc : arcs) {
    highest[static_cast<size_t>(arc.target)] =
        std::min(highest[static_cast<size_t>(arc.target)], arc.fromY);
    toY[static_cast<size_t>(arc.target)] = arc.toY;
  }
  std::vector<Span> spans;
  for (size_t target = 0; target < targets; ++target)
    if (highest[target] != INT_MAX)
      spans.push_back({highest[target], toY[target], static_cast<int>(target)});
  std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) {
    return a.from != b.from ? a.from > b.from : a.to < b.to;
  });
  std::vector<int> &laneOf = highest; // by target, from here on
  LaneTops lanes;
  int used = 0;
  for (const Span &span : spans) {
    const int lane = lanes.FirstBelow(span.to);
    lanes.Put(lane, span.from);
    laneOf[static_cast<size_t>(span.target)] = lane;
    used = std::max(used, lane + 1);
  }
  for (Arc &arc : arcs)
    arc.lane = laneOf[static_cast<size_t>(arc.target)];
  return used;
}

// The digits of a number under a thousand, most numbers of the picture: sizes and the
// columns' places.
struct SmallNumber {
  char digits[3];
  uint8_t length;
};

constexpr std::array<SmallNumber, 1000> SmallNumbers() {
  std::array<SmallNumber, 1000> table{};
  for (int number = 0; number < 1000; ++number) {
    SmallNumber &small = table[static_cast<size_t>(number)];
    small.length = number < 10 ? 1 : number < 100 ? 2 : 3;
    for (int digit = small.length - 1, rest = number; digit >= 0; --digit, rest /= 10)
      small.digits[digit] = static_cast<char>('0' + rest % 10);
  }
  return table;
}

constexpr std::array<SmallNumber, 1000> kSmallNumbers = SmallNumbers();

// The picture's text gathered in large pieces: a story of a million pages draws some
// hundreds of megabytes, and a stream's formatting of each number, or a string's
// growing, would take most of the time. Each piece is copied into a buffer of its own.
class SvgOut {
public:
  explicit SvgOut(std::ostream &out) : out_(out), buffer_(new char[kPiece]) {}
  ~SvgOut() { Flush(); }
  SvgOut(const SvgOut &) = delete;
  SvgOut &operator=(const SvgOut &) = delete;

  // Short enough to be written in place: most pieces are literals of a known length.
  SvgOut &operator<<(std::string_view text) {
    if (text.size() > kPiece - used_) [[unlikely]]
      return Spill(text);
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    return *this;
  }
  SvgOut &operator<<(int number) {
    if (kPiece - used_ < kDigits) [[unlikely]]
      Flush();
    char *at = buffer_.get() + used_;
    if (number >= 0 && number < 1000) {
      const SmallNumber &small = kSmallNumbers[static_cast<size_t>(number)];
      std::memcpy(at, small.digits, 3);
      used_ += small.length;
    } else {
      used_ += static_cast<size_t>(std::to_chars(at, at + kDigits, number).ptr - at);
    }
    return *this;
  }

private:
  static constexpr size_t kPiece = 1 << 20;
  static constexpr size_t kDigits = 16;

  void Flush() {
    out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }
  SvgOut &Spill(std::string_view text) {
    Flush();
    if (text.size() > kPiece)
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    else
      *this << text;
    return *this;
  }

  std::ostream &out_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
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
             layout.tops[static_cast<size_t>(target)] + 12, exit.answer, target});
    }
  layout.lanes = AssignLanes(layout.arcs, layout.tops.size());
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
      // The four entries start at 24, 214, 404 and 594; StoryGraphSvg counts on this step and on
      // four entries for its smallest width.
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
    Heading(block, left + 8, top + 15);
    Text(left + 8, top + 31, block.caption, 11, "normal");
  }

  // Plain text always: numbers, words and a dash.
  void Heading(const GraphBlock &block, int x, int y) {
    TextStart(x, y, 12, "bold");
    if (block.stuck)
      out_ << "record " << block.first << ": choice, stuck";
    else if (block.choice)
      out_ << "record " << block.first << ": choice of " << static_cast<int>(block.exits.size());
    else if (block.first == block.last)
      out_ << "record " << block.first;
    else
      out_ << "records " << block.first << "–" << block.last;
    out_ << "</text>\n";
  }

  void Down(int x, int fromY, int toY, int answer) {
    out_ << "<line x1=\"" << x << "\" y1=\"" << fromY << "\" x2=\"" << x << "\" y2=\"" << toY
         << "\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    if (answer > 0)
      Answer(x + 3, fromY + 12, answer);
  }

  void Skip(int right, const Arc &arc) {
    int x = right + kLaneStart + arc.lane * kLaneWidth;
    out_ << "<path d=\"M" << right << "," << arc.fromY << " H" << x << " V" << arc.toY << " H"
         << right << "\" fill=\"none\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    if (arc.answer > 0)
      Answer(right + 2, arc.fromY - 2, arc.answer);
  }

  void Rect(int x, int y, int width, int height, int radius, const char *fill, const char *stroke,
            bool dashed) {
    out_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\""
         << height << "\" rx=\"" << radius << "\" fill=\"" << fill << "\" stroke=\"" << stroke
         << "\" stroke-width=\"1.5\"" << (dashed ? " stroke-dasharray=\"5,3\"" : "") << "/>\n";
  }

  void Text(int x, int y, std::string_view text, int size, const char *weight) {
    TextStart(x, y, size, weight);
    if (IsPlainText(text))
      out_ << text;
    else
      out_ << Escaped(text);
    out_ << "</text>\n";
  }

  void Answer(int x, int y, int answer) {
    TextStart(x, y, 10, "bold");
    out_ << answer << "</text>\n";
  }

  void TextStart(int x, int y, int size, const char *weight) {
    out_ << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"" << size << "\" font-weight=\""
         << weight << "\">";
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
