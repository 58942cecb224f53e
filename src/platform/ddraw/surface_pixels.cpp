#include "platform/ddraw/surface_pixels.h"

#include <algorithm>

namespace {

// Surfaces larger than this clear pixels of their own, so that the blank kept for the run
// stays small: 8 MB, more than a full screen at any usual size.
constexpr size_t kMaxSharedBlank = 4 << 20;

// Zeros for every blank surface, grown to the largest asked for and kept for the run,
// so that making a surface costs no clearing.
std::shared_ptr<const std::vector<uint16_t>> Blank(size_t count) {
  static std::shared_ptr<const std::vector<uint16_t>> blank;
  if (!blank || blank->size() < count)
    blank =
        std::make_shared<const std::vector<uint16_t>>(std::max(count, blank ? blank->size() : 0));
  return blank;
}

uint64_t NewStamp() {
  static uint64_t last = 0;
  return ++last;
}

} // namespace

SurfacePixels::SurfacePixels(size_t count) : count_(count), stamp_(NewStamp()) {
  if (count <= kMaxSharedBlank)
    shared_ = Blank(count);
  else
    own_.resize(count);
}

void SurfacePixels::Share(std::shared_ptr<const std::vector<uint16_t>> pixels) {
  own_ = {};
  shared_ = std::move(pixels);
  stamp_ = NewStamp();
}

uint16_t *SurfacePixels::Write() {
  if (shared_) {
    own_.assign(shared_->begin(), shared_->begin() + static_cast<ptrdiff_t>(count_));
    shared_.reset();
  }
  stamp_ = NewStamp();
  return own_.data();
}
