/*
 * Runs FramePacer against a simulated clock in milliseconds: WaitBefore says how long to wait and
 * FrameStarted records when a frame began.
 */
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.h"

namespace {

// A loop that waits as long as the pacer asks and then runs a frame taking `cost` ms.
int FramesIn(FramePacer &pacer, uint64_t &now, uint64_t until, uint64_t cost) {
  int frames = 0;
  while (true) {
    now += pacer.WaitBefore(now);
    // Returns before starting the frame that is due, with the clock left at its time, so the next
    // call begins with that frame and none is lost or counted twice.
    if (now >= until)
      return frames;
    pacer.FrameStarted(now);
    ++frames;
    now += cost;
  }
}

TEST(SdlFramePacer, SixtyFramesASecondHoweverCheapTheFrame) {
  for (uint64_t cost : {0, 1, 10, 16}) {
    FramePacer pacer;
    uint64_t now = 5000;
    EXPECT_EQ(FramesIn(pacer, now, 6000, cost), 60) << cost;
    EXPECT_EQ(FramesIn(pacer, now, 7000, cost), 60) << cost;
  }
}

// A sixtieth of a second is 16.67 ms, so the wait is rounded up to 17.
TEST(SdlFramePacer, FirstFrameAtOnceThenTheNextBoundary) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitBefore(100), 0u);
  pacer.FrameStarted(100);
  EXPECT_EQ(pacer.WaitBefore(100), 17u);
  EXPECT_EQ(pacer.WaitBefore(110), 7u);
  EXPECT_EQ(pacer.WaitBefore(117), 0u);
}

TEST(SdlFramePacer, AfterAStallFramesAreNotRunBackToBack) {
  FramePacer pacer;
  pacer.FrameStarted(0);
  pacer.FrameStarted(17);
  EXPECT_EQ(pacer.WaitBefore(600), 0u);
  // The schedule starts anew from 600 instead of catching up on the missed frames.
  pacer.FrameStarted(600);
  EXPECT_EQ(pacer.WaitBefore(600), 17u);
}

TEST(SdlFramePacer, ALateFrameIsMadeUpWithinTheSameSecond) {
  FramePacer pacer;
  pacer.FrameStarted(0);
  pacer.FrameStarted(25); // 8 ms late
  // The next frame stays due at 34, two frames after 0, so the wait is 34 - 25 = 9 and not 17.
  EXPECT_EQ(pacer.WaitBefore(25), 9u);
}

} // namespace
