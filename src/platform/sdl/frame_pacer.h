// At most 60 frames a second: frame n is due n/60 s after the first, so a loop that
// draws as fast as it can still runs its wipes at the same speed everywhere.
#pragma once

#include <cstdint>

class FramePacer {
public:
  // Milliseconds from `now` until the next frame is due; 0 when it is due.
  uint64_t WaitBefore(uint64_t now) const;
  // A frame starts at `now`. After a stall of more than a frame the count starts
  // again from `now` rather than running frames back to back to catch up.
  void FrameStarted(uint64_t now);

private:
  uint64_t Due(uint64_t frame) const { return start_ + (frame * 1000 + 59) / 60; }

  bool started_ = false;
  uint64_t start_ = 0;
  uint64_t frames_ = 0;
};
