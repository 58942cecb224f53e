// The pages read in this game, oldest first: each page once, as it first stood still
// on screen, a choice with the answer taken, and what the game's save would have written
// there (to go back to it). Emptied by a return to the title and by a load.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "reader/game_view.h"

struct BacklogPage {
  std::string text; // Shift-JIS with its markers
  int answer = 0;   // a choice's answer taken, from 1; 0 while none is
  int counter = 0;  // the save text's first field
  // The save text's other fields, shared with the page before when they are the same.
  std::shared_ptr<const std::string> rest;

  // The text as the backlog shows it: a choice as the answer taken.
  std::string Shown() const;
  std::string SaveText() const;
};

class Backlog {
public:
  static constexpr size_t kKept = 10000;
  // The pages' texts together, so that a story of long pages keeps fewer.
  static constexpr size_t kKeptTextBytes = 4 << 20;

  // After each frame.
  void Observe(const GameView &view);
  // After a load: nothing before the page loaded.
  void Restart(const GameView &view);
  // After a load that a slot or going back made: the pages as they were, the last of
  // them the one on screen.
  void Restore(std::vector<BacklogPage> pages, const GameView &view);
  const std::deque<BacklogPage> &Pages() const { return pages_; }
  // The first `count` pages, the last of them as it first stood, unanswered.
  std::vector<BacklogPage> Upto(size_t count) const;
  // Every page's lines in order, a blank line between pages.
  std::vector<std::string> Lines() const;
  // The page the line `line` of Lines() belongs to; null for a blank line between pages.
  const BacklogPage *PageAtLine(size_t line) const;
  // The page read before the one `view` shows: a choice page's question. Empty when none.
  std::string PageBefore(const GameView &view) const;
  // The index of the page the line `line` of Lines() belongs to.
  size_t PageOfLine(size_t line) const;

private:
  struct PageKey {
    int scenario = -1;
    int record = -1;
    bool operator==(const PageKey &) const = default;
  };
  static PageKey KeyOf(const GameView &view) { return {view.scenarioIndex, view.recordIndex}; }
  void Add(const std::string &text, const std::string &saveText);
  // `page` with the save text the game has now; `before` the page before it, if any.
  static void Resave(BacklogPage &page, const BacklogPage *before, const std::string &saveText);
  void SettleChoice();
  void Trim();

  std::deque<BacklogPage> pages_;
  size_t textBytes_ = 0;
  PageKey shown_;
  bool choice_ = false;
  int answer_ = 0;
};
