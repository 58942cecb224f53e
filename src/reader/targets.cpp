#include "reader/targets.h"

#include <algorithm>
#include <iterator>

#include "input/pointer_areas.h"

namespace {

// Neighbouring answer bands share rows at their edges, so an answer's target keeps this many
// rows in from each edge of its band: it lies on rows no other band has, the targets never
// touch, and the answer a pointer put on one chooses does not depend on which band the game
// lets win a shared row.
constexpr int kAnswerInset = 8;

constexpr bool InsetClearsTheSharedRows() {
  for (const AnswerBand &band : kAnswerBands)
    for (const AnswerBand &next : kAnswerBands)
      if (next.choiceCount == band.choiceCount && next.answer == band.answer + 1 &&
          next.top + kAnswerInset <= band.bottom)
        return false;
  return true;
}
static_assert(InsetClearsTheSharedRows());

constexpr ButtonRows kBarButtons[] = {kHideButton, kSaveButton,   kLoadButton,
                                      kSkipButton, kReturnButton, kLeaveButton};

Target Box(int left, int top, int right, int bottom, bool barButton = false) {
  return {left, top, right, bottom, (left + right) / 2, (top + bottom) / 2, barButton};
}

void AddTitleItems(const GameView &view, std::vector<Target> &targets) {
  for (int item = 1; item <= 4; ++item) {
    if (item == 3 && !view.extraItem)
      continue;
    const int row = kTitleItemRows[item - 1];
    targets.push_back(Box(kTitleMenuLeft, TitleRowTop(row), kTitleMenuRight, TitleRowTop(row + 1)));
  }
}

void AddAnswers(const GameView &view, std::vector<Target> &targets) {
  for (const AnswerBand &band : kAnswerBands)
    if (band.choiceCount == view.choiceCount)
      targets.push_back(
          Box(kAnswerLeft, band.top + kAnswerInset, kAnswerRight, band.bottom - kAnswerInset));
}

// Each button's rows less those it shares with the buttons above and below: a click on a
// shared row presses both (row 445 hides the window and asks to save).
void AddBarButtons(std::vector<Target> &targets) {
  constexpr int count = static_cast<int>(std::size(kBarButtons));
  for (int i = 0; i < count; ++i) {
    int top = kBarButtons[i].top;
    int bottom = kBarButtons[i].bottom;
    if (i > 0)
      top = std::max(top, kBarButtons[i - 1].bottom + 1);
    if (i + 1 < count)
      bottom = std::min(bottom, kBarButtons[i + 1].top - 1);
    targets.push_back(Box(kBarLeft, top, kBarRight, bottom, true));
  }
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

std::optional<Target> AnswerTarget(const GameView &view, int answer) {
  if (!view.inGame || !view.choice || answer < 1 || answer > view.choiceCount)
    return std::nullopt;
  std::vector<Target> answers;
  AddAnswers(view, answers);
  if (answer > static_cast<int>(answers.size()))
    return std::nullopt;
  return answers[answer - 1];
}

Target HideButtonTarget() {
  std::vector<Target> bar;
  AddBarButtons(bar);
  return bar.front();
}
