// Deterministic noise: the same numbers on every machine and every build.
#pragma once

#include <cstdint>

// A well-mixed hash of the inputs, as a number in [0, 1).
float Hash(int32_t x, int32_t y, uint32_t seed);
// Smooth value noise in [0, 1) with features about `scale` pixels apart.
float ValueNoise(float x, float y, float scale, uint32_t seed);
// Several octaves of value noise, in [0, 1).
float Fractal(float x, float y, float scale, uint32_t seed, int octaves = 4);
