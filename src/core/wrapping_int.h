// Counters a save file sets may hold any value: sums with them wrap as the game's 32-bit
// int does, without undefined behaviour.
#pragma once

#include <cstdint>

inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
