/*
 * Gives each integer lattice point a hashed number, blends the four around a position into smooth
 * noise, and sums that at halving scales. Nothing is stored between calls, so their order does not
 * matter.
 */
#include "noise.h"

#include <cmath>

float Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
               static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Only 24 bits are kept, which a float holds exactly; more could round up to 1.
  return (h >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, float scale, uint32_t seed) {
  const float fx = x / scale, fy = y / scale;
  // Floor keeps cells even below zero: -0.3 falls in cell -1 at 0.7.
  const int32_t ix = static_cast<int32_t>(std::floor(fx)),
                iy = static_cast<int32_t>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fractal(float x, float y, float scale, uint32_t seed, int octaves) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, scale, seed + i) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
    scale *= 0.5f;
  }
  // Four octaves weigh 1.875 together; octaves must be at least 1.
  return sum / weight;
}
