/*
 * Keeps the list of pages read by comparing each frame's view with the key of the page last
 * recorded. A new key settles the choice left behind and adds a page; the same key only refreshes
 * the newest page's save text. A choice's answer is held aside while its page stands and written
 * into that page when the next one arrives. The running byte count must change wherever pages
 * enter or leave, since trimming relies on it. The line lookups count lines just as the full
 * listing lays them out, one blank between pages.
 */
#include "reader/backlog.h"

#include <algorithm>
#include <string_view>

#include "reader/page_text.h"

std::string BacklogPage::Shown() const {
  return answer ? AnswerText(text, answer) : text;
}

std::string BacklogPage::SaveText() const {
  return std::to_string(counter) + ' ' + (rest ? *rest : std::string());
}

void Backlog::Observe(const GameView &view) {
  if (!view.inGame) {
    pages_.clear();
    textBytes_ = 0;
    shown_ = {};
    choice_ = false;
    return;
  }
  if (view.stage != 0 || view.text.empty())
    return;
  if (KeyOf(view) != shown_) {
    // Must come before Add: the answer goes into the last page of the list, which is still the
    // choice page here.
    SettleChoice();
    Add(view.text, view.saveText);
    shown_ = KeyOf(view);
    choice_ = false;
  } else {
    // The page's music starts a frame after it stands: what a save there writes is
    // what the game has when the reader leaves it.
    Resave(pages_.back(), pages_.size() >= 2 ? &pages_[pages_.size() - 2] : nullptr, view.saveText);
  }
  // The answer a click takes is the one the last frame found under the pointer.
  if (view.choice) {
    choice_ = true;
    answer_ = view.selectedChoice;
  }
}

void Backlog::Restart(const GameView &view) {
  pages_.clear();
  textBytes_ = 0;
  shown_ = {};
  choice_ = false;
  Observe(view);
}

void Backlog::Restore(std::vector<BacklogPage> pages, const GameView &view) {
  pages_.assign(std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
  textBytes_ = 0;
  for (const BacklogPage &page : pages_)
    textBytes_ += page.text.size();
  Trim();
  // Marks the last restored page as the one on screen, so the next Observe refreshes it instead of
  // adding it a second time.
  shown_ = KeyOf(view);
  choice_ = false;
}

std::vector<BacklogPage> Backlog::Upto(size_t count) const {
  count = std::min(count, pages_.size());
  std::vector<BacklogPage> pages(pages_.begin(), pages_.begin() + static_cast<ptrdiff_t>(count));
  if (!pages.empty())
    pages.back().answer = 0;
  return pages;
}

// Most pages save the same names as the page before: those are kept once.
void Backlog::Resave(BacklogPage &page, const BacklogPage *before, const std::string &saveText) {
  // "12 a b" gives counter 12 and rest "a b". With no space the whole text is read as the counter
  // and the rest is empty.
  const size_t space = saveText.find(' ');
  page.counter = std::atoi(saveText.substr(0, space).c_str());
  const std::string_view rest = space == std::string::npos
                                    ? std::string_view()
                                    : std::string_view(saveText).substr(space + 1);
  if (page.rest && *page.rest == rest)
    return;
  if (before && before->rest && *before->rest == rest)
    page.rest = before->rest;
  else
    page.rest = std::make_shared<const std::string>(rest);
}

void Backlog::Add(const std::string &text, const std::string &saveText) {
  BacklogPage page{text, 0, 0, nullptr};
  Resave(page, pages_.empty() ? nullptr : &pages_.back(), saveText);
  textBytes_ += page.text.size();
  pages_.push_back(std::move(page));
  Trim();
}

// The oldest pages go first; the newest stays, however long.
void Backlog::Trim() {
  while (pages_.size() > 1 && (pages_.size() > kKept || textBytes_ > kKeptTextBytes)) {
    textBytes_ -= pages_.front().text.size();
    pages_.pop_front();
  }
}

void Backlog::SettleChoice() {
  if (choice_ && !pages_.empty())
    pages_.back().answer = answer_;
}

std::vector<std::string> Backlog::Lines() const {
  std::vector<std::string> lines;
  for (const BacklogPage &page : pages_) {
    if (!lines.empty())
      lines.emplace_back();
    for (std::string &line : PageLines(page.Shown()))
      lines.push_back(std::move(line));
  }
  return lines;
}

const BacklogPage *Backlog::PageAtLine(size_t line) const {
  size_t first = 0;
  for (const BacklogPage &page : pages_) {
    const size_t end = first + PageLines(page.Shown()).size();
    if (line < end)
      return line >= first ? &page : nullptr;
    first = end + 1;
  }
  return nullptr;
}

std::string Backlog::PageBefore(const GameView &view) const {
  // The page on screen is the newest once it has stood still.
  const size_t back = KeyOf(view) == shown_ ? 2 : 1;
  return pages_.size() >= back ? pages_[pages_.size() - back].Shown() : std::string();
}

size_t Backlog::PageOfLine(size_t line) const {
  size_t first = 0;
  for (size_t page = 0; page < pages_.size(); ++page) {
    const size_t count = PageLines(pages_[page].Shown()).size();
    // The added one counts the blank line to the page above it, so unlike PageAtLine this finds a
    // page there too. A line past the end gives the last page.
    if (line < first + count + 1)
      return page;
    first += count + 1;
  }
  return pages_.empty() ? 0 : pages_.size() - 1;
}
