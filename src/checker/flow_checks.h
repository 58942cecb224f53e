// The checks of a file's records together: branches that skip past the end of the file,
// and records no path reaches. The records come in file order, and only what is still
// open is kept: the exits not yet passed and the run of unreached records under way.
#pragma once

#include <queue>
#include <string>
#include <vector>

#include "checker/reachability.h"
#include "story/diagnostics.h"

class FlowChecker {
public:
  explicit FlowChecker(const std::string &fileName) : fileName_(fileName) {}

  // The next record, from 1; whether a path reaches it.
  bool Visit(int number, int line, const RecordFlow &flow);
  // After the last record.
  void Finish(int count);

  Diagnostics skips;     // past the end of the file, in the order of the records
  Diagnostics unreached; // in the order of the records

private:
  struct OpenExit {
    int64_t target;
    int number;
    int line;
    int answer;
    bool operator>(const OpenExit &other) const { return target > other.target; }
  };
  struct Run {
    int first = 0; // none under way
    int line = 0;
    int last = 0;
  };

  void EndRun();

  const std::string &fileName_;
  ReachabilityWalk walk_;
  std::priority_queue<OpenExit, std::vector<OpenExit>, std::greater<>> open_;
  Run run_;
};
