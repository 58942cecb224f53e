#include "reader/backlog.h"

#include "reader/page_text.h"

void Backlog::Observe(const GameView &view) {
  if (!view.inGame) {
    pages_.clear();
    shown_ = {};
    choice_ = false;
    return;
  }
  if (view.stage != 0 || view.text.empty())
    return;
  if (KeyOf(view) != shown_) {
    SettleChoice();
    Add(view.text);
    shown_ = KeyOf(view);
    choice_ = false;
  }
  // The answer a click takes is the one the last frame found under the pointer.
  if (view.choice) {
    choice_ = true;
    answer_ = view.selectedChoice;
  }
}

void Backlog::Rebuild(const std::vector<std::string> &texts, const GameView &view) {
  pages_.clear();
  for (const std::string &text : texts)
    Add(text);
  shown_ = KeyOf(view);
  choice_ = false;
}

void Backlog::Add(const std::string &text) {
  pages_.push_back(text);
  if (pages_.size() > kKept)
    pages_.pop_front();
}

void Backlog::SettleChoice() {
  if (choice_ && !pages_.empty())
    pages_.back() = AnswerText(pages_.back(), answer_);
}

std::vector<std::string> Backlog::Lines() const {
  std::vector<std::string> lines;
  for (const std::string &page : pages_) {
    if (!lines.empty())
      lines.emplace_back();
    for (std::string &line : PageLines(page))
      lines.push_back(std::move(line));
  }
  return lines;
}

const std::string *Backlog::PageAtLine(size_t line) const {
  size_t first = 0;
  for (const std::string &page : pages_) {
    const size_t end = first + PageLines(page).size();
    if (line < end)
      return line >= first ? &page : nullptr;
    first = end + 1;
  }
  return nullptr;
}

std::string Backlog::PageBefore(const GameView &view) const {
  // The page on screen is the newest once it has stood still.
  const size_t back = KeyOf(view) == shown_ ? 2 : 1;
  return pages_.size() >= back ? pages_[pages_.size() - back] : std::string();
}
