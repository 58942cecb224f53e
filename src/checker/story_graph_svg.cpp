/*
 * Draws the story graph as one SVG document, a column per file from left to right. StoryGraphSvg
 * calls Legend, then Column for each file, then Finish. Column works out the block tops first, and
 * boxes, straight arrows and arcs take their places from them; its returned width sets where the
 * next column starts. The drawing calls append to body_ while height_ grows to the tallest column,
 * so Finish must come last. lastEnd_ carries the end of one file to the next, so columns must be
 * drawn in story order.
 */
#include "checker/story_graph_svg.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "checker/story_graph.h"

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

// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character are all 0x80 or above
// and never match these four.
std::string Escaped(const std::string &text) {
  std::string out;
  for (char c : text) {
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

std::string Heading(const GraphBlock &block) {
  // Tested first because a stuck block has no exits and would otherwise read "choice of 0".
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

// Overlapping arcs take different lanes, the shorter ones nearer the boxes.
int AssignLanes(std::vector<Arc> &arcs) {
  // Points into `arcs`, so the lanes are stored in the caller's elements while their order stays
  // as it was.
  std::vector<Arc *> order;
  for (Arc &arc : arcs)
    order.push_back(&arc);
  std::stable_sort(order.begin(), order.end(), [](const Arc *a, const Arc *b) {
    return a->toY - a->fromY < b->toY - b->fromY;
  });
  std::vector<std::vector<const Arc *>> lanes;
  for (Arc *arc : order) {
    auto overlaps = [arc](const Arc *other) {
      return arc->fromY <= other->toY && other->fromY <= arc->toY;
    };
    // Takes the first lane with no overlap. Arcs 100–200, 150–400 and 250–300 are placed shortest
    // first: 250–300 and 100–200 share lane 0, 150–400 goes to lane 1, and the result is 2.
    size_t lane = 0;
    while (lane < lanes.size() && std::any_of(lanes[lane].begin(), lanes[lane].end(), overlaps))
      ++lane;
    if (lane == lanes.size())
      lanes.emplace_back();
    lanes[lane].push_back(arc);
    arc->lane = static_cast<int>(lane);
  }
  return static_cast<int>(lanes.size());
}

class SvgWriter {
public:
  // Returns the column's width.
  int Column(const FileGraph &graph, int left) {
    int top = kMargin + kLegendHeight;
    Text(left, top + 16, graph.name + (graph.note.empty() ? "" : ": " + graph.note), 14, "bold");
    std::vector<int> tops = BlockTops(graph, top + kTitleHeight);
    // BlockTops gives one entry more than there are blocks, so back() and front() are valid even
    // for a file without any.
    const int endTop = tops.back();
    endTop_ = endTop;
    if (!graph.blocks.empty())
      EndOfFile(left, endTop);
    height_ = std::max(height_, endTop + kEndHeight + kMargin);
    // Drawn before the block boxes: SVG paints in document order, so a box covers any line beneath
    // it.
    int lanes = Exits(graph, left, tops);
    for (size_t i = 0; i < graph.blocks.size(); ++i)
      Block(graph.blocks[i], left, tops[i]);
    LinkFromLastFile(graph, left, tops.front());
    // With two lanes, the lines stand 14 and 28 past the boxes and the width is 230 + 14 + 28 =
    // 272, which leaves 14 spare.
    return kBoxWidth + kLaneStart + lanes * kLaneWidth;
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

  std::string Finish(int width) {
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << height_ << "\" viewBox=\"0 0 " << width << " " << height_
        << "\" font-family=\"DejaVu Sans, IPAPGothic, sans-serif\">\n"
        << "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
           "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 "
           "z\" fill=\"#444444\"/></marker></defs>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << body_.str() << "</svg>\n";
    return svg.str();
  }

private:
  static int BlockHeight(const GraphBlock &block) {
    // Block picks its height by the same rule; if the two differ, arrows no longer start at the
    // box's lower edge.
    return block.choice ? kChoiceHeight : kRangeHeight;
  }

  // The top of each block, and last where the end of the file goes.
  static std::vector<int> BlockTops(const FileGraph &graph, int top) {
    std::vector<int> tops;
    for (const GraphBlock &block : graph.blocks) {
      tops.push_back(top);
      top += BlockHeight(block) + kGap;
    }
    tops.push_back(top);
    return tops;
  }

  // An exit to the block right below goes straight down; any other is an arc on the
  // right. Returns the number of lanes the arcs take.
  int Exits(const FileGraph &graph, int left, const std::vector<int> &tops) {
    std::vector<Arc> arcs;
    const int blocks = static_cast<int>(graph.blocks.size());
    for (int i = 0; i < blocks; ++i) {
      const int bottom = tops[i] + BlockHeight(graph.blocks[i]);
      for (const GraphExit &exit : graph.blocks[i].exits) {
        // The end of the file takes the index after the last block, which is also its place in
        // `tops`.
        const int target = exit.toBlock < 0 ? blocks : exit.toBlock;
        // Answers 1, 2 and 3 to the next block run 12 apart, so their arrows do not coincide. Arcs
        // leave 12, 24 or 36 below the block's top by answer, still within a choice box of 46, or
        // at 28 without an answer.
        if (target == i + 1)
          Down(left + kBoxWidth / 2 + 12 * std::max(0, exit.answer - 1), bottom, tops[target],
               exit.answer);
        else
          arcs.push_back({tops[i] + (exit.answer > 0 ? 12 * exit.answer : kRangeHeight - 10),
                          tops[target] + 12, exit.answer});
      }
    }
    int lanes = AssignLanes(arcs);
    for (const Arc &arc : arcs)
      Skip(left + kBoxWidth, arc);
    return lanes;
  }

  // The end of one file leads to the start of the next: along the gap between them.
  void LinkFromLastFile(const FileGraph &graph, int left, int firstTop) {
    if (graph.blocks.empty()) {
      // A file without blocks breaks the chain: the file after it gets no arrow either.
      lastEnd_.reset();
      return;
    }
    if (lastEnd_) {
      // The middle of the gap: the line drops 8 below the last end box, crosses to here, then runs
      // to the height of the first block.
      const int gapX = left - kColumnGap / 2;
      body_ << "<polyline points=\"" << lastEnd_->first << "," << lastEnd_->second << " "
            << lastEnd_->first << "," << lastEnd_->second + 8 << " " << gapX << ","
            << lastEnd_->second + 8 << " " << gapX << "," << firstTop + 12 << " " << left << ","
            << firstTop + 12
            << "\" fill=\"none\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    }
    // Replaced only after the arrow is drawn, which still needs the old value. endTop_ must
    // already belong to this column.
    lastEnd_ = {left + kBoxWidth / 2, endTop_ + kEndHeight};
  }

  void EndOfFile(int left, int top) {
    Rect(left + kBoxWidth / 4, top, kBoxWidth / 2, kEndHeight, 11, "#eeeeee", "#777777", false);
    Text(left + kBoxWidth / 2 - 40, top + 15, "end of the file", 11, "normal");
  }

  void Block(const GraphBlock &block, int left, int top) {
    // Stuck wins over unreachable, and unreachable over choice; an unreachable stuck page still
    // gets its dashed border below.
    Colours colours = block.stuck        ? kStuck
                      : !block.reachable ? kUnreachable
                      : block.choice     ? kReachableChoice
                                         : kReachableRange;
    int height = block.choice ? kChoiceHeight : kRangeHeight;
    Rect(left, top, kBoxWidth, height, block.choice ? 14 : 3, colours.fill, colours.stroke,
         !block.reachable);
    Text(left + 8, top + 15, Heading(block), 12, "bold");
    Text(left + 8, top + 31, block.caption, 11, "normal");
  }

  void Down(int x, int fromY, int toY, int answer) {
    body_ << "<line x1=\"" << x << "\" y1=\"" << fromY << "\" x2=\"" << x << "\" y2=\"" << toY
          << "\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    if (answer > 0)
      Text(x + 3, fromY + 12, std::to_string(answer), 10, "bold");
  }

  void Skip(int right, const Arc &arc) {
    int x = right + kLaneStart + arc.lane * kLaneWidth;
    body_ << "<path d=\"M" << right << "," << arc.fromY << " H" << x << " V" << arc.toY << " H"
          << right << "\" fill=\"none\" stroke=\"#444444\" marker-end=\"url(#arrow)\"/>\n";
    if (arc.answer > 0)
      Text(right + 2, arc.fromY - 2, std::to_string(arc.answer), 10, "bold");
  }

  void Rect(int x, int y, int width, int height, int radius, const char *fill, const char *stroke,
            bool dashed) {
    body_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\""
          << height << "\" rx=\"" << radius << "\" fill=\"" << fill << "\" stroke=\"" << stroke
          << "\" stroke-width=\"1.5\"" << (dashed ? " stroke-dasharray=\"5,3\"" : "") << "/>\n";
  }

  void Text(int x, int y, const std::string &text, int size, const char *weight) {
    body_ << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"" << size << "\" font-weight=\""
          << weight << "\">" << Escaped(text) << "</text>\n";
  }

  std::ostringstream body_;
  int height_ = 0;
  int endTop_ = 0;
  std::optional<std::pair<int, int>> lastEnd_; // below the last file's end box
};

} // namespace

std::string StoryGraphSvg(const StoryReport &report) {
  SvgWriter writer;
  writer.Legend();
  int left = kMargin;
  for (const FileGraph &graph : BuildStoryGraph(report))
    left += writer.Column(graph, left) + kColumnGap;
  // `left` carries one gap too many after the last column, hence the subtraction. One column of
  // 272 gives 336 - 40 + 24 = 320, so the legend's 784 wins.
  return writer.Finish(std::max(left - kColumnGap + kMargin, 4 * 190 + kMargin));
}

bool WriteStoryGraphSvg(const StoryReport &report, const std::string &path) {
  std::ofstream out(path, std::ios::binary);
  out << StoryGraphSvg(report);
  // Closing flushes, so a failed write shows in good() just as a failed open does.
  out.close();
  return out.good();
}
