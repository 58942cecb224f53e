// `vnplayer --check`: the whole story read the way the game reads it, without a window,
// and every problem an author can fix reported.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "checker/story_graph.h"
#include "story/diagnostics.h"
#include "story/story_records.h"

struct CheckOptions {
  std::string gameDirectory = ".";
  std::string graphFile; // an SVG picture of the story's branches, when given
};

// The records are checked as they are read and not kept.
struct ScenarioFileReport {
  std::string name;   // the game's name, in UTF-8
  bool read = false;  // found and read
  bool inStep = true; // every record of the file is known
  int recordCount = 0;
  StoryRecord lastRecord;
};

struct StoryReport {
  std::string notAStory; // why the directory is not a story; empty when it is one
  Diagnostics diagnostics;
  std::vector<ScenarioFileReport> files;
  std::vector<FileGraph> graphs; // one a file, when asked for
};

// Makes `gameDirectory` the game directory of the file layer.
StoryReport CheckStory(const std::string &gameDirectory, bool withGraph = false);

// Prints the reports and a summary to `out`. Exit status: 0 without errors, 1 with
// errors, 2 when the directory is not a story or the graph cannot be written.
int RunCheck(const CheckOptions &options, std::ostream &out, std::ostream &err);
int RunCheck(const CheckOptions &options);
