/*
 * Observe follows the page on screen and marks it read; SkipToStop, asked after it, reports once a
 * page that the skip must stop.
 */
#include "reader/read_tracker.h"

#include <utility>

void ReadTracker::Remember(ReadMemory memory, bool skipUnread) {
  memory_ = std::move(memory);
  skipUnread_ = skipUnread;
}

void ReadTracker::Observe(const GameView &view) {
  if (!view.inGame) {
    inGame_ = false;
    return;
  }
  const PageId page{view.scenarioIndex, view.recordIndex};
  if (!inGame_ || page != page_) {
    inGame_ = true;
    page_ = page;
    // Asked before the page is marked below, so it still counts as new while it stays on screen.
    cameUnread_ = !memory_.Has(page);
    skipStopped_ = false;
  }
  // A transition may still be bringing it in.
  if (view.stage == 0 && !view.text.empty())
    memory_.Mark(page);
}

bool ReadTracker::SkipToStop(const GameView &view) {
  if (!view.skipping || !StopsHere() || skipStopped_)
    return false;
  skipStopped_ = true;
  return true;
}
