// Which records of a scenario file a player can see. A page moves on by skipping
// records: a choice page by the count of the answer taken, any other page by the sum
// of its three counts; a negative count skips nothing.
#pragma once

#include <cstdint>
#include <vector>

struct RecordFlow {
  bool choice = false;
  int answers = 0; // on a choice page: the answers that can be taken
  int32_t branchSkip[3] = {};
  bool stuck = false; // a choice page whose count no answer can take (its branches are
                      // still followed, as the author laid them out)
};

struct RecordExit {
  int answer;     // 1 to 3 on a choice page, 0 otherwise
  int64_t target; // the record shown next, from 1; past the last record: the file has ended
};

// `record` from 1.
std::vector<RecordExit> ExitsOf(const std::vector<RecordFlow> &flows, int record);

// From record 1, which every file starts with; element 0 is record 1.
std::vector<bool> ReachableRecords(const std::vector<RecordFlow> &flows);

struct RecordRange {
  int first; // from 1
  int last;
};

std::vector<RecordRange> UnreachableRanges(const std::vector<bool> &reachable);
