/*
 * Follows the exits of the records in one pass and yields two sets of reports: exits that skip
 * past the end and runs of records that nothing leads to. Visit has to be called once for each
 * record in file order, then Finish once with the count, because an exit can be judged too long
 * only when the end is known.
 */
#include "checker/flow_checks.h"

#include <algorithm>

bool FlowChecker::Visit(int number, int line, const RecordFlow &flow) {
  // An exit to the record after this one or before stays in the file.
  while (!open_.empty() && open_.top().target <= number + 1)
    open_.pop();
  // A skip of 4 from record 3 targets record 8; it waits here until record 7 is visited, when 8 is
  // no longer past the next record.
  for (const RecordExit &exit : ExitsOf(flow, number))
    if (exit.target > number + 1)
      open_.push({exit.target, number, line, exit.answer});
  const bool reached = walk_.Visit(flow);
  if (reached) {
    EndRun();
  } else {
    // Record numbers start at 1, so a first of 0 is free to mean that no run is under way.
    if (run_.first == 0)
      run_ = {number, line, number};
    run_.last = number;
  }
  return reached;
}

void FlowChecker::Finish(int count) {
  EndRun();
  std::vector<OpenExit> past;
  for (; !open_.empty(); open_.pop())
    if (open_.top().target > count + 1)
      past.push_back(open_.top());
  // The queue gives exits by target, while the reports go in record order, then answer order.
  std::sort(past.begin(), past.end(), [](const OpenExit &a, const OpenExit &b) {
    return a.number != b.number ? a.number < b.number : a.answer < b.answer;
  });
  for (const OpenExit &exit : past) {
    std::string who = exit.answer == 0 ? "its branch counts skip "
                                       : "answer " + std::to_string(exit.answer) + " skips ";
    const int following = count - exit.number;
    skips.Error(fileName_, exit.line,
                "record " + std::to_string(exit.number) + ": " + who +
                    std::to_string(exit.target - exit.number - 1) +
                    " records, past the end of the file: " + std::to_string(following) +
                    (following == 1 ? " record follows it" : " records follow it"),
                "past the end");
  }
}

void FlowChecker::EndRun() {
  if (run_.first == 0)
    return;
  std::string message = run_.first == run_.last
                            ? "record " + std::to_string(run_.first) +
                                  " is never shown: every branch that leads to it skips it"
                            : "records " + std::to_string(run_.first) + " to " +
                                  std::to_string(run_.last) +
                                  " are never shown: every branch that leads to them skips them";
  unreached.Warning(fileName_, run_.line, message, "never shown");
  run_ = {};
}
