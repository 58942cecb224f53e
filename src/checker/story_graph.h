// The shape of a story: each file's records cut into blocks that are read straight
// through, each choice page a block of its own, joined by the ways the story moves on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "checker/reachability.h"

struct GraphExit {
  int answer;  // 1 to 3 from a choice page, 0 otherwise
  int toBlock; // index in the file's blocks; -1 for the end of the file
};

// A block's exits, kept inside it: a choice page has at most three answers, any other
// page one way on. (A vector for each of a million blocks was a tenth of the graph's time.)
class GraphExits {
public:
  void push_back(const GraphExit &exit) { exits_[size_++] = exit; }
  size_t size() const { return size_; }
  GraphExit *begin() { return exits_.data(); }
  GraphExit *end() { return exits_.data() + size_; }
  const GraphExit *begin() const { return exits_.data(); }
  const GraphExit *end() const { return exits_.data() + size_; }

private:
  std::array<GraphExit, 3> exits_{};
  uint8_t size_ = 0;
};

// In the order that packs it: a million of them are held at once.
struct GraphBlock {
  std::string caption; // the start of its first page, in UTF-8
  int first;           // records, from 1
  int last;
  GraphExits exits;
  bool choice;
  bool stuck; // a choice page no answer can leave: it has no exits
  bool reachable;
};

struct FileGraph {
  std::string name;
  std::string note; // why the file has no blocks, or where they stop
  std::vector<GraphBlock> blocks;
};

// A file's blocks, built as its records are read in file order. A block starts at the
// first record, at a choice page and after one, after a page that skips, wherever some
// page other than the one before leads, and where the reachable records change.
class FileGraphBuilder {
public:
  void Visit(int number, const RecordFlow &flow, bool reachable, const std::string &text);
  std::vector<GraphBlock> Finish(int count);

private:
  // The last block starting at or before `record`, searched from block `from` on.
  int BlockOf(int64_t record, size_t from) const;

  // Until Finish, the exits of each block's last record lead to records (any past the
  // last int to that int: past the end of the file all the same).
  std::vector<GraphBlock> blocks_;
  std::priority_queue<int64_t, std::vector<int64_t>, std::greater<>> ledTo_;
  bool startNext_ = true;
  bool lastReachable_ = false;
  // The last caption made, and the text it was made from: choice pages often ask alike.
  std::string lastCaptionText_;
  std::string lastCaption_;
};
