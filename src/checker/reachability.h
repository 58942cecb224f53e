// Which records of a scenario file a player can see. A page moves on by skipping
// records: a choice page by the count of the answer taken, any other page by the sum
// of its three counts; a negative count skips nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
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
std::vector<RecordExit> ExitsOf(const RecordFlow &flow, int64_t record);

// Every exit leads forward and every file starts with record 1, so whether a path reaches
// a record is known when it is read: only the records ahead that some reached page leads
// to are kept.
class ReachabilityWalk {
public:
  // The flow of the next record in file order; whether a path reaches it.
  bool Visit(const RecordFlow &flow);

private:
  int64_t number_ = 0;
  std::priority_queue<int64_t, std::vector<int64_t>, std::greater<>> ahead_;
};
