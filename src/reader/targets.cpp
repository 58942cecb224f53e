/*
 * Lists the spots on the current screen that the pointer can jump to, and finds the one under it
 * or next to it. The list is rebuilt from the GameView on each call and no position is remembered:
 * the current target is the one that contains the mouse. The order in which TargetsOf adds the
 * boxes is the order in which NextTarget steps through them.
 */
#include "reader/targets.h"

namespace {

Target Box(int left, int top, int right, int bottom, bool barButton = false) {
  return {left, top, right, bottom, (left + right) / 2, (top + bottom) / 2, barButton};
}

void AddTitleItems(const GameView &view, std::vector<Target> &targets) {
  for (int item = 1; item <= 4; ++item) {
    if (item == 3 && !view.extraItem)
      continue;
    // A missing third item leaves its gap: the fourth stays at 370 + 51 * 3 = 523.
    const int top = 370 + 51 * (item - 1);
    targets.push_back(Box(345, top, 456, top + 17));
  }
}

// The middle of each answer's band; the bands overlap at their edges.
void AddAnswers(const GameView &view, std::vector<Target> &targets) {
  // Counts other than 2 and 3 give no answer targets.
  const int answers = view.choiceCount == 3 ? 3 : view.choiceCount == 2 ? 2 : 0;
  for (int answer = 0; answer < answers; ++answer) {
    const int top = 438 + 25 * answer;
    targets.push_back(Box(55, top, 570, top + 14));
  }
}

void AddBarButtons(std::vector<Target> &targets) {
  constexpr int kRows[6][2] = {{425, 444}, {446, 465}, {470, 490},
                               {495, 515}, {520, 540}, {545, 565}};
  for (const auto &row : kRows)
    targets.push_back(Box(720, row[0], 750, row[1], true));
}

bool Contains(const Target &target, int x, int y) {
  return x >= target.left && x <= target.right && y >= target.top && y <= target.bottom;
}

int IndexUnderPointer(const GameView &view, const std::vector<Target> &targets) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (Contains(targets[i], view.mouseX, view.mouseY))
      return static_cast<int>(i);
  return -1;
}

} // namespace

std::vector<Target> TargetsOf(const GameView &view) {
  std::vector<Target> targets;
  if (!view.inGame) {
    AddTitleItems(view, targets);
    return targets;
  }
  if (view.pictureOnly)
    return targets;
  if (view.choice)
    AddAnswers(view, targets);
  AddBarButtons(targets);
  return targets;
}

std::optional<Target> NextTarget(const GameView &view, int step) {
  const std::vector<Target> targets = TargetsOf(view);
  if (targets.empty())
    return std::nullopt;
  const int count = static_cast<int>(targets.size());
  const int current = IndexUnderPointer(view, targets);
  // Adding count keeps the remainder from going negative: with six targets, a step of -1 from
  // index 0 gives (0 - 1 + 6) % 6 = 5.
  const int next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
  return targets[next];
}

std::optional<Target> TargetUnderPointer(const GameView &view) {
  const std::vector<Target> targets = TargetsOf(view);
  const int index = IndexUnderPointer(view, targets);
  if (index < 0)
    return std::nullopt;
  return targets[index];
}
