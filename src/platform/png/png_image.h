// PNG pictures of surfaces: screenshots of the scripted runner and pictures for tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

// 8-bit RGB, top row first, three bytes a pixel.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// The 565 pixels widened to 8 bits by repeating their top bits, so white stays white.
bool WritePng(const std::string &path, const PixelView &view);
// The same into an open file, which stays open.
bool WritePng(FILE *file, const PixelView &view);
std::optional<RgbPicture> ReadPng(const std::string &path);
// A picture held in memory, refused when a side is longer than `largestSide`.
std::optional<RgbPicture> ReadPngBytes(const std::string &bytes, int largestSide);
