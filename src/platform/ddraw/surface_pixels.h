// A surface's pixels: its own, or pixels it shares with a decoded picture (or with every
// blank surface) until it first writes, so that a surface never writes into pixels that
// another holder sees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SurfacePixels {
public:
  // All 0, sharing one blank buffer until written (but for the largest surfaces).
  explicit SurfacePixels(size_t count);

  // `pixels` holds at least as many pixels as this surface.
  void Share(std::shared_ptr<const std::vector<uint16_t>> pixels);
  const uint16_t *Read() const { return shared_ ? shared_->data() : blank_ ? blank_ : own_.data(); }
  // Makes the pixels this surface's own first, by copying them.
  uint16_t *Write();
  // Names the pixels as they are now: any write or share gives them a new stamp, never
  // one given before in the run.
  uint64_t Stamp() const { return stamp_; }

private:
  size_t count_;
  uint64_t stamp_;
  std::vector<uint16_t> own_;
  std::shared_ptr<const std::vector<uint16_t>> shared_; // null once the pixels are own_
  const uint16_t *blank_ = nullptr;                     // zeros until written or shared
};
