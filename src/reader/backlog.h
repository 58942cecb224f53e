// The pages read in this game, oldest first: each page once, as it first stood still
// on screen, a choice as the answer taken. Emptied by a return to the title.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "reader/game_view.h"

class Backlog {
public:
  static constexpr size_t kKept = 1000;

  // After each frame.
  void Observe(const GameView &view);
  // After a load: the pages its replay read, the last of them the one on screen.
  void Rebuild(const std::vector<std::string> &texts, const GameView &view);
  // Shift-JIS texts with their markers.
  const std::deque<std::string> &Pages() const { return pages_; }
  // Every page's lines in order, a blank line between pages.
  std::vector<std::string> Lines() const;
  // The page line `line` of Lines() belongs to; null for a blank line between pages.
  const std::string *PageAtLine(size_t line) const;
  // The page read before the one `view` shows: a choice page's question. Empty when none.
  std::string PageBefore(const GameView &view) const;

private:
  struct PageKey {
    int scenario = -1;
    int record = -1;
    bool operator==(const PageKey &) const = default;
  };
  static PageKey KeyOf(const GameView &view) { return {view.scenarioIndex, view.recordIndex}; }
  void Add(const std::string &text);
  void SettleChoice();

  std::deque<std::string> pages_;
  PageKey shown_;
  bool choice_ = false;
  int answer_ = 0;
};
