/*
 * Treats the records as a graph whose edges lead only forward, and walks it from record 1. ExitsOf
 * gives the edges of one record, ReachableRecords follows them, and UnreachableRanges folds the
 * records left over into runs.
 */
#include "checker/reachability.h"

#include <algorithm>

std::vector<RecordExit> ExitsOf(const std::vector<RecordFlow> &flows, int record) {
  const RecordFlow &flow = flows[record - 1];
  // The 64-bit result keeps the sum of three large counts from overflowing. Record 4 with counts
  // 2, 0 and -1 leads to 4 + 1 + 2 = 7.
  auto skipped = [&](int i) { return std::max<int64_t>(0, flow.branchSkip[i]); };
  std::vector<RecordExit> exits;
  if (flow.choice) {
    for (int answer = 1; answer <= flow.answers; ++answer)
      exits.push_back({answer, record + 1 + skipped(answer - 1)});
  } else {
    exits.push_back({0, record + 1 + skipped(0) + skipped(1) + skipped(2)});
  }
  return exits;
}

std::vector<bool> ReachableRecords(const std::vector<RecordFlow> &flows) {
  const int count = static_cast<int>(flows.size());
  std::vector<bool> reachable(flows.size(), false);
  std::vector<int> pending;
  if (count > 0)
    pending.push_back(1);
  while (!pending.empty()) {
    int record = pending.back();
    pending.pop_back();
    // Several branches can queue the same record; it is expanded once.
    if (reachable[record - 1])
      continue;
    reachable[record - 1] = true;
    for (const RecordExit &exit : ExitsOf(flows, record))
      if (exit.target <= count)
        pending.push_back(static_cast<int>(exit.target));
  }
  return reachable;
}

std::vector<RecordRange> UnreachableRanges(const std::vector<bool> &reachable) {
  std::vector<RecordRange> ranges;
  for (int record = 1; record <= static_cast<int>(reachable.size()); ++record) {
    if (reachable[record - 1])
      continue;
    // Unreachable records 3, 4 and 6 give the ranges 3 to 4 and 6 to 6.
    if (!ranges.empty() && ranges.back().last == record - 1)
      ranges.back().last = record;
    else
      ranges.push_back({record, record});
  }
  return ranges;
}
