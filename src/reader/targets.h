// What the arrow keys and a gamepad's d-pad move the pointer to, in reading order:
// the title's items; in a game the answers of a choice page, then the six buttons of
// the command bar. The game's own hover test then finds what the pointer is on.
#pragma once

#include <optional>
#include <vector>

#include "reader/game_view.h"

struct Target {
  int left, top, right, bottom; // every bound inclusive, as the game's own tests
  int x, y;                     // where the pointer is put
  bool barButton;
};

std::vector<Target> TargetsOf(const GameView &view);
// The target `step` (1 or -1) on from the one under the pointer, wrapping; from none,
// the first or the last. Nothing when the screen has no targets.
std::optional<Target> NextTarget(const GameView &view, int step);
// The target under the pointer.
std::optional<Target> TargetUnderPointer(const GameView &view);
// Where the pointer is put to choose answer `answer` (1 to 3) of a choice page.
std::optional<Target> AnswerTarget(const GameView &view, int answer);
// The command bar's hide button (隠).
Target HideButtonTarget();
