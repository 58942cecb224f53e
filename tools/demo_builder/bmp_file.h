// Windows bitmap files, uncompressed and bottom-up, the plainest variants every loader
// reads: 8-bit indices for a picture of at most 256 colours, else 24 bits per pixel.
#pragma once

#include <string>

#include "image.h"

// Opaque pictures: every pixel as painted (over black where not covered).
void WriteOpaqueBmp(const std::string &path, const Image &image);

// Colour-keyed pictures: the player keys on the top-left pixel's low byte in RGB565, so
// uncovered pixels become pure black and covered ones are kept clear of every colour
// that would read as black (0) once reduced to 5-6-5 bits.
void WriteKeyedBmp(const std::string &path, const Image &image);
