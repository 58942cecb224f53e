// The steps that drew a surface's pixels since one last covered it whole. A frame that
// begins the same way is followed step by step without drawing: while it matches, the
// pixels already hold what it draws. Once it departs from the record, or its pixels are
// needed halfway, the steps it asked for so far are drawn after all.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/ddraw/draw_step.h"

class DrawingRecord {
public:
  enum class Next {
    Skip,      // the pixels already hold it
    Draw,      // draw this step onto the pixels
    RedrawAll, // draw every step of Steps() afresh, this one last
  };
  Next Follow(DrawStep step, bool coversAll);

  // A frame matched the start of the record but not yet all of it: the pixels hold more
  // than it asked for.
  bool Behind() const { return following_ && matched_ < steps_.size(); }
  // Ends a frame that is Behind(): the steps to draw afresh.
  const std::vector<DrawStep> &CatchUp();
  const std::vector<DrawStep> &Steps() const { return steps_; }
  // The pixels were changed some other way.
  void Forget();
  // Both are known and drawn by the same steps: their pixels are the same.
  bool SamePixelsAs(const DrawingRecord &other) const;

private:
  // A page's steps are a few pictures and a shadowed glyph per character.
  static constexpr size_t kMaxSteps = 4096;

  std::vector<DrawStep> steps_;
  bool known_ = false;
  bool following_ = false;
  size_t matched_ = 0;
};
