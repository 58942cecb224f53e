/*
 * Follows the steps drawn into a surface against those recorded before, so that a repeated drawing
 * can be skipped. A covering step equal to the first recorded one starts the comparison, and each
 * further match advances matched_.
 */
#include "platform/ddraw/drawing_record.h"

DrawingRecord::Next DrawingRecord::Follow(DrawStep step, bool coversAll) {
  if (coversAll) {
    if (known_ && !steps_.empty() && steps_.front() == step) {
      following_ = true;
      matched_ = 1;
      return Next::Skip;
    }
    steps_.assign(1, std::move(step));
    known_ = true;
    following_ = false;
    return Next::Draw;
  }
  if (Behind()) {
    if (steps_[matched_] == step) {
      ++matched_;
      return Next::Skip;
    }
    // With A, B, C recorded and A, B, D arriving, the record becomes A, B, D. Everything is
    // redrawn because the skipped surface still shows C.
    steps_.resize(matched_);
    steps_.push_back(std::move(step));
    following_ = false;
    return Next::RedrawAll;
  }
  following_ = false;
  // Past kMaxSteps the record is dropped, and steps are simply drawn until one covers all again.
  if (known_ && steps_.size() < kMaxSteps)
    steps_.push_back(std::move(step));
  else
    Forget();
  return Next::Draw;
}

// Cuts off the recorded steps that were not asked for this time; the ones returned are those
// matched so far.
const std::vector<DrawStep> &DrawingRecord::CatchUp() {
  steps_.resize(matched_);
  following_ = false;
  return steps_;
}

void DrawingRecord::Forget() {
  steps_.clear();
  known_ = false;
  following_ = false;
}

// A record still behind does not describe its surface's present pixels, so it equals nothing.
bool DrawingRecord::SamePixelsAs(const DrawingRecord &other) const {
  return known_ && other.known_ && !Behind() && !other.Behind() && steps_ == other.steps_;
}
