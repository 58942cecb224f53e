/*
 * Computes each due time from the start of the count, so rounding to milliseconds does not add up.
 */
#include "platform/sdl/frame_pacer.h"

uint64_t FramePacer::WaitBefore(uint64_t now) const {
  if (!started_)
    return 0;
  const uint64_t due = Due(frames_);
  return now >= due ? 0 : due - now;
}

void FramePacer::FrameStarted(uint64_t now) {
  if (!started_ || now > Due(frames_ + 1)) {
    started_ = true;
    start_ = now;
    frames_ = 1;
    return;
  }
  ++frames_;
}
