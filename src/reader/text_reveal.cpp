/*
 * Turns elapsed milliseconds into a count of shown glyphs. Observe restarts the count when a
 * different readable page comes, Update advances it and reports whether the look changed, and the
 * queries answer from that state. An empty doneAt_ means glyphs are still coming, which happens
 * only with a speed above 0 and at least one cell; GlyphDue's division and the last-cell index
 * rest on that.
 */
#include "reader/text_reveal.h"

#include <algorithm>

namespace {

// A page the reader reads as the game shows it: still, its window up with text. A choice
// comes whole, its answers there to be taken.
bool Readable(const GameView &view) {
  return view.inGame && view.stage == 0 && !view.windowHidden && !view.pictureOnly && !view.choice;
}

} // namespace

void TextReveal::SetSpeed(int glyphsPerSecond) {
  if (std::max(0, glyphsPerSecond) == speed_)
    return;
  speed_ = std::max(0, glyphsPerSecond);
  active_ = active_ && speed_ > 0;
  shown_ = cells_.size();
  // Ends a reveal in progress, so the new speed paces the next page.
  if (!doneAt_)
    doneAt_ = start_;
  lit_ = false;
}

void TextReveal::Observe(const GameView &view, uint32_t now, bool whole) {
  const bool readable = Readable(view);
  const bool samePage =
      view.scenarioIndex == scenario_ && view.recordIndex == record_ && view.text == text_;
  active_ = readable && speed_ > 0;
  if (readable && !samePage) {
    scenario_ = view.scenarioIndex;
    record_ = view.recordIndex;
    text_ = view.text;
    cells_ = GlyphCells(text_);
    start_ = now;
    shown_ = 0;
    doneAt_.reset();
    if (whole || speed_ == 0 || cells_.empty())
      ShowAll(now);
  }
}

bool TextReveal::Update(uint32_t now) {
  const Look before = look_;
  if (!doneAt_) {
    const uint64_t elapsed = now - start_;
    // The first glyph shows at once: at 30 a second, 33 ms gives 990 / 1000 + 1 = 1 and 34 ms
    // gives 2.
    shown_ = std::min<uint64_t>(cells_.size(), elapsed * static_cast<uint64_t>(speed_) / 1000 + 1);
    if (shown_ == cells_.size())
      doneAt_ = start_ + GlyphDue(cells_.size() - 1);
  }
  lit_ = active_ && MarkLit(now);
  look_ = {active_, shown_, lit_};
  return look_ != before;
}

// look_ stays as it was, so the next Update still reports the change.
void TextReveal::ShowAll(uint32_t now) {
  shown_ = cells_.size();
  if (!doneAt_)
    doneAt_ = now;
  lit_ = active_ && MarkLit(now);
}

std::span<const GlyphCell> TextReveal::Covered() const {
  if (!active_)
    return {};
  return std::span<const GlyphCell>(cells_).subspan(shown_);
}

std::optional<GlyphCell> TextReveal::Mark() const {
  if (!lit_)
    return std::nullopt;
  return CellAfter(cells_.back());
}

uint32_t TextReveal::NextChangeIn(uint32_t now) const {
  if (!active_)
    return kNoChange;
  if (!doneAt_) {
    // The difference wraps in 32 bits; read as signed, an overdue glyph comes out negative and
    // becomes 0.
    const int32_t left = static_cast<int32_t>(start_ + GlyphDue(shown_) - now);
    return static_cast<uint32_t>(std::max(left, 0));
  }
  if (cells_.empty())
    return kNoChange;
  return kBlinkMs - (now - *doneAt_) % kBlinkMs;
}

uint32_t TextReveal::GlyphDue(size_t index) const {
  const uint64_t speed = static_cast<uint64_t>(speed_);
  // Rounded up to agree with Update: at 30 a second glyph 1 is due at (1000 + 29) / 30 = 34 ms.
  return static_cast<uint32_t>((index * 1000 + speed - 1) / speed);
}

bool TextReveal::MarkLit(uint32_t now) const {
  return doneAt_ && !cells_.empty() && (now - *doneAt_) / kBlinkMs % 2 == 0;
}
