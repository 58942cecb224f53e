// The game brought up on the headless host over a story directory, for benchmarks.
#pragma once

#include <cstdint>

#include "platform/headless/headless_host.h"
#include "support/temp_dir.h"

// A picture of one colour with a black top-left pixel, so keyed pictures key on black.
uint32_t KeyedColour(uint32_t rgb, int x, int y);

class BenchGame {
public:
  // Writes the fixed pictures the game needs into `dir` (call before Start).
  BenchGame();
  ~BenchGame();
  BenchGame(const BenchGame &) = delete;
  BenchGame &operator=(const BenchGame &) = delete;

  // Start-up as WinMain does it, without the message loop and the music.
  void Start();

  HeadlessHost host;
  TempDir dir;
};
