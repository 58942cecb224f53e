// Which pages the reader has read, as the game shows them: a page counts as read once it
// stands on screen, its transition over. What that means for reading on: Ctrl keeps Enter down only
// over pages read before they came, and the game's own skip (早送) is to stop on the
// first page that was not, unless the reader reads on over those too (skip_unread).
#pragma once

#include "reader/game_view.h"
#include "reader/read_memory.h"

class ReadTracker {
public:
  // Until it is given a memory, reading on goes over every page.
  void Remember(ReadMemory memory, bool skipUnread);
  // The settings screen changed skip_unread.
  void SkipUnread(bool on) { skipUnread_ = on; }
  // After each frame.
  void Observe(const GameView &view);
  // Reading on stops on the page on screen: it had not been read when it came.
  bool StopsHere() const { return inGame_ && cameUnread_ && !skipUnread_; }
  // True once a page, when the game's skip has run onto a page where reading on stops.
  bool SkipToStop(const GameView &view);
  const ReadMemory &Memory() const { return memory_; }

private:
  ReadMemory memory_;
  bool skipUnread_ = true;
  bool inGame_ = false;
  PageId page_;
  bool cameUnread_ = false;
  bool skipStopped_ = false;
};
