/*
 * Times how long a readable page has stood and reports once when it is due; an interruption starts
 * the count afresh.
 */
#include "reader/auto_advance.h"

#include "reader/page_text.h"

void AutoAdvance::SetOn(bool on) {
  on_ = on;
  waiting_ = false;
  turned_ = false;
}

bool AutoAdvance::Due(const GameView &view, bool covered, uint32_t now) {
  const bool readable = view.inGame && view.stage == 0 && !view.choice && !view.windowHidden &&
                        !PointerOverHideButton(view);
  if (!on_ || covered || !readable) {
    waiting_ = false;
    return false;
  }
  const Page page{view.scenarioIndex, view.recordIndex};
  if (page != page_) {
    page_ = page;
    turned_ = false;
    waiting_ = false;
  }
  if (turned_)
    return false;
  if (!waiting_) {
    waiting_ = true;
    since_ = now;
  }
  // With the default timing, 20 glyphs take 1500 + 60 * 20 = 2700 ms.
  const uint32_t time = timing_.baseMs + timing_.perGlyphMs * GlyphCount(view.text);
  // The unsigned difference stays right when the clock wraps past zero.
  if (now - since_ < time)
    return false;
  turned_ = true;
  return true;
}
