/*
 * Turns branch counts into target records and keeps the targets still ahead in a queue, nearest
 * first, to be matched as records arrive.
 */
#include "checker/reachability.h"

#include <algorithm>

std::vector<RecordExit> ExitsOf(const RecordFlow &flow, int64_t record) {
  auto skipped = [&](int i) { return std::max<int64_t>(0, flow.branchSkip[i]); };
  std::vector<RecordExit> exits;
  if (flow.choice) {
    for (int answer = 1; answer <= flow.answers; ++answer)
      exits.push_back({answer, record + 1 + skipped(answer - 1)});
  } else {
    // Counts 1, 0 and 2 on record 4 lead to record 8; the 64-bit sum cannot overflow.
    exits.push_back({0, record + 1 + skipped(0) + skipped(1) + skipped(2)});
  }
  return exits;
}

bool ReachabilityWalk::Visit(const RecordFlow &flow) {
  ++number_;
  bool reached = number_ == 1;
  while (!ahead_.empty() && ahead_.top() <= number_) {
    reached = reached || ahead_.top() == number_;
    ahead_.pop();
  }
  if (reached)
    for (const RecordExit &exit : ExitsOf(flow, number_))
      ahead_.push(exit.target);
  return reached;
}
