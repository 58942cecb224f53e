/*
 * Presses, repeats and wheel notches set one pending flag, which the next EnterDown reports and
 * clears, so several between two reads turn one page.
 */
#include "reader/page_keys.h"

namespace {

bool Reached(uint32_t now, uint32_t deadline) {
  // The signed difference survives the clock's wrap: now 5 is 21 past deadline 0xFFFFFFF0.
  return static_cast<int32_t>(now - deadline) >= 0;
}

} // namespace

void PageKeys::Press(int key, uint32_t now, bool turns) {
  // Another press of the held key must not restart its repeat delay.
  if (held_ == key)
    return;
  held_ = key;
  pending_ = pending_ || turns;
  nextRepeat_ = now + kRepeatDelay;
}

void PageKeys::Release(int key) {
  if (held_ == key)
    held_ = kNone;
}

void PageKeys::Stop() {
  pending_ = false;
  readOn_ = false;
  held_ = kNone;
}

bool PageKeys::EnterDown(uint32_t now, bool stopped, bool readOnStopped) {
  if (stopped)
    held_ = kNone;
  if (held_ != kNone && Reached(now, nextRepeat_)) {
    pending_ = true;
    // The pace holds between reads; after a long wait (a transition) it starts anew.
    nextRepeat_ += kRepeatInterval;
    if (Reached(now, nextRepeat_))
      nextRepeat_ = now + kRepeatInterval;
  }
  const bool down = pending_ || (readOn_ && !stopped && !readOnStopped);
  pending_ = false;
  return down;
}
