// The shape of a story: each file's records cut into blocks that are read straight
// through, each choice page a block of its own, joined by the ways the story moves on.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "checker/reachability.h"

struct GraphExit {
  int answer;  // 1 to 3 from a choice page, 0 otherwise
  int toBlock; // index in the file's blocks; -1 for the end of the file
};

struct GraphBlock {
  int first; // records, from 1
  int last;
  bool choice;
  bool stuck; // a choice page no answer can leave: it has no exits
  bool reachable;
  std::string caption; // the start of its first page, in UTF-8
  std::vector<GraphExit> exits;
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
  std::vector<GraphBlock> blocks_;
  std::vector<RecordFlow> lastFlows_; // of each block's last record
  std::priority_queue<int64_t, std::vector<int64_t>, std::greater<>> ledTo_;
  bool startNext_ = true;
  bool lastReachable_ = false;
};
