// Auto-advance: a page that stands still, is no choice and is not covered turns by
// itself once its reading time has passed.
#pragma once

#include <cstdint>

#include "reader/game_view.h"
#include "reader/settings.h"

// The settings' defaults unless given.
struct AutoTiming {
  uint32_t baseMs = static_cast<uint32_t>(Settings().autoDelayMs);
  uint32_t perGlyphMs = static_cast<uint32_t>(Settings().autoPerCharMs);
};

class AutoAdvance {
public:
  explicit AutoAdvance(AutoTiming timing) : timing_(timing) {}

  void Toggle() { SetOn(!on_); }
  void SetOn(bool on);
  bool On() const { return on_; }
  void SetTiming(AutoTiming timing) { timing_ = timing; }
  // After each frame; `covered` while a question, the backlog or an overlay is open.
  // True once for each page whose time has come.
  bool Due(const GameView &view, bool covered, uint32_t now);

private:
  struct Page {
    int scenario = -1;
    int record = -1;
    bool operator==(const Page &) const = default;
  };
  AutoTiming timing_;
  bool on_ = false;
  Page page_;
  bool waiting_ = false; // page_ is counting from since_
  bool turned_ = false;  // page_ has been turned
  uint32_t since_ = 0;
};
