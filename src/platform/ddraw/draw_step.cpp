/*
 * Compares drawing steps by everything that decides their pixels. For a blit the source pointer
 * alone is not enough: the stamp must match too, since the same surface may have been redrawn.
 */
#include "platform/ddraw/draw_step.h"

namespace {

bool SameRect(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Two missing keys are equal, and a missing one never equals a present one.
bool SameKey(const std::optional<KeyRange> &a, const std::optional<KeyRange> &b) {
  if (!a || !b)
    return !a && !b;
  return a->low == b->low && a->high == b->high;
}

} // namespace

bool operator==(const BltStep &a, const BltStep &b) {
  return a.source == b.source && a.sourceStamp == b.sourceStamp && SameRect(a.to, b.to) &&
         SameRect(a.from, b.from) && SameKey(a.key, b.key);
}

bool operator==(const TextStep &a, const TextStep &b) {
  return a.face == b.face && a.pixelsPerEm == b.pixelsPerEm && a.x == b.x && a.y == b.y &&
         a.color == b.color && a.opaque == b.opaque && a.points == b.points;
}
