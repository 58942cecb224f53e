#include "platform/ddraw/surface_pixels.h"

#include <sys/mman.h>

namespace {

// Surfaces larger than this clear pixels of their own: 32 MB, the largest picture a file
// decodes to (16M pixels), so that a surface made for any picture costs no clearing.
constexpr size_t kMaxSharedBlank = 16 << 20;

// Zeros for every blank surface, kept for the run, so that making a surface costs no
// clearing. Read-only anonymous memory: every page of it is the system's one zero page,
// so the blank costs no memory however much of it is read. Null if it cannot be mapped.
const uint16_t *Blank() {
  static const uint16_t *const blank = [] {
    void *zeros = mmap(nullptr, kMaxSharedBlank * sizeof(uint16_t), PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return zeros == MAP_FAILED ? nullptr : static_cast<const uint16_t *>(zeros);
  }();
  return blank;
}

uint64_t NewStamp() {
  static uint64_t last = 0;
  return ++last;
}

} // namespace

SurfacePixels::SurfacePixels(size_t count) : count_(count), stamp_(NewStamp()) {
  blank_ = count <= kMaxSharedBlank ? Blank() : nullptr;
  if (!blank_)
    own_.resize(count);
}

void SurfacePixels::Share(std::shared_ptr<const std::vector<uint16_t>> pixels) {
  own_ = {};
  blank_ = nullptr;
  shared_ = std::move(pixels);
  stamp_ = NewStamp();
}

uint16_t *SurfacePixels::Write() {
  if (shared_) {
    own_.assign(shared_->begin(), shared_->begin() + static_cast<ptrdiff_t>(count_));
    shared_.reset();
  } else if (blank_) {
    own_.assign(count_, 0);
    blank_ = nullptr;
  }
  stamp_ = NewStamp();
  return own_.data();
}
