// A slot's picture: the page as presented, a fifth of its size, as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

inline constexpr int kSlotPictureWidth = 160;
inline constexpr int kSlotPictureHeight = 120;

// Each pixel the average of the block of `picture` it stands for; empty for a picture
// smaller than the slot's.
std::vector<uint16_t> SlotPicturePixels(const PixelView &picture);
std::optional<std::string> SlotPicturePng(const PixelView &picture);
// A slot's PNG back as 565 pixels; empty when it is no PNG of the slot's size.
std::vector<uint16_t> ReadSlotPicture(const std::string &png);
