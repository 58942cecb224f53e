// The keys that turn pages, as the Enter level the game reads once a play frame: one
// read with Enter down for each press, then, held past the key-repeat delay, one at
// the repeat pace; Ctrl held keeps Enter down, a page a frame. A turn waits for the
// game's next read, so a transition in between lets no second turn pile up.
#pragma once

#include <cstdint>

class PageKeys {
public:
  static constexpr uint32_t kRepeatDelay = 500;
  static constexpr uint32_t kRepeatInterval = 33;

  // `key` tells the keys apart, so that only the release of the held one ends its repeat.
  // A press while nothing can turn (a transition runs) turns nothing, so that the page
  // it brings is not turned unseen; held, it repeats.
  void Press(int key, uint32_t now, bool turns = true);
  void Release(int key);
  // One page, as a wheel notch or auto-advance asks.
  void Turn() { pending_ = true; }
  void SetReadOn(bool held) { readOn_ = held; }
  bool ReadingOn() const { return readOn_; }
  // Nothing held, nothing pending: the focus went, or something covers the game.
  void Stop();
  // A read by the game at `now`: whether Enter is down for it. `stopped` where a held key
  // is to act no more (a choice): its hold ends and Ctrl keeps nothing down;
  // `readOnStopped` where Ctrl alone keeps nothing down (a page not read before). A press
  // not yet read still counts.
  bool EnterDown(uint32_t now, bool stopped = false, bool readOnStopped = false);
  // Nothing held, pending or kept down: no read to come would find Enter down.
  bool Idle() const { return !pending_ && !readOn_ && held_ == kNone; }

private:
  static constexpr int kNone = -1;
  bool pending_ = false;
  bool readOn_ = false;
  int held_ = kNone;
  uint32_t nextRepeat_ = 0;
};
