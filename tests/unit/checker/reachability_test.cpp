#include <gtest/gtest.h>

#include "checker/reachability.h"

namespace {

RecordFlow Page(int32_t a, int32_t b, int32_t c) {
  return {false, 0, {a, b, c}};
}
RecordFlow Choice(int answers, int32_t a, int32_t b, int32_t c) {
  return {true, answers, {a, b, c}};
}

std::vector<int64_t> Targets(const RecordFlow &flow, int record) {
  std::vector<int64_t> targets;
  for (const RecordExit &exit : ExitsOf(flow, record))
    targets.push_back(exit.target);
  return targets;
}

std::vector<bool> Reached(const std::vector<RecordFlow> &flows) {
  ReachabilityWalk walk;
  std::vector<bool> reached;
  for (const RecordFlow &flow : flows)
    reached.push_back(walk.Visit(flow));
  return reached;
}

TEST(CheckerReachability, LeavesAPageByItsCounts) {
  struct Case {
    RecordFlow flow;
    std::vector<int64_t> targets; // from record 1
  } cases[] = {
      {Page(0, 0, 0), {2}},
      {Page(1, 2, 3), {8}},            // six skipped, the seventh read
      {Page(-5, 2, 0), {4}},           // a negative count skips nothing
      {Choice(3, 0, 2, 4), {2, 4, 6}}, // only the answer's own count
      {Choice(2, 0, 2, 4), {2, 4}},
      {Page(INT32_MAX, INT32_MAX, INT32_MAX), {2 + 3 * int64_t{INT32_MAX}}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Targets(c.flow, 1), c.targets);
}

// Three answers asked by record 1, each branch two pages long, meeting at record 8.
TEST(CheckerReachability, ReachesEveryBranchOfAThreeWayChoice) {
  std::vector<RecordFlow> flows = {Choice(3, 0, 2, 4), Page(0, 0, 0), Page(4, 0, 0), Page(0, 0, 0),
                                   Page(0, 2, 0),      Page(0, 0, 0), Page(0, 0, 0), Page(0, 0, 0)};
  EXPECT_EQ(Reached(flows), std::vector<bool>(8, true));
  flows[0] = Choice(2, 0, 2, 4); // the third branch can no longer be taken
  EXPECT_EQ(Reached(flows), (std::vector<bool>{true, true, true, true, true, false, false, true}));
}

// A page no path reaches leads nowhere: what it skips to is not reached through it.
TEST(CheckerReachability, AnUnreachedPageLeadsNowhere) {
  EXPECT_EQ(Reached({Page(1, 0, 0), Page(0, 0, 0), Page(1, 0, 0), Page(0, 0, 0), Page(0, 0, 0)}),
            (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(Reached({Page(0, 2, 0), Page(0, 0, 0), Page(0, 0, 0), Page(0, 0, 0)}),
            (std::vector<bool>{true, false, false, true}));
}

} // namespace
