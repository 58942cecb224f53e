// The shape of a story: each file's records cut into blocks that are read straight
// through, each choice page a block of its own, joined by the ways the story moves on.
#pragma once

#include <string>
#include <vector>

#include "checker/story_checker.h"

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

std::vector<FileGraph> BuildStoryGraph(const StoryReport &report);
