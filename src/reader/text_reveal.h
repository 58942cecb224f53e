// Text speed: a new page's glyphs come one after another in reading order at the reader's
// pace, those not yet shown covered over the presented picture; once all are shown a
// blinking mark after the last says the page waits. At speed 0 a page is shown whole at
// once and nothing is drawn: the game's own look.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "reader/game_view.h"
#include "reader/glyph_cells.h"

class TextReveal {
public:
  static constexpr uint32_t kBlinkMs = 500;
  static constexpr uint32_t kNoChange = UINT32_MAX;

  // Glyphs a second; 0 shows each page whole. A new speed shows the page being read whole.
  void SetSpeed(int glyphsPerSecond);
  // After a frame, or as it is about to be shown: a page that newly stands readable starts
  // coming at `now`, or is shown whole at once with `whole` (pages going by unread).
  void Observe(const GameView &view, uint32_t now, bool whole);
  // What shows at `now`; true when that changed since the last update.
  bool Update(uint32_t now);
  void ShowAll(uint32_t now);

  // As of the last update or showing.
  bool Revealing() const { return active_ && shown_ < cells_.size(); }
  // The cells still covered, in reading order.
  std::span<const GlyphCell> Covered() const;
  // The page-end mark's cell while the mark is lit.
  std::optional<GlyphCell> Mark() const;
  // Milliseconds from `now` to the next change of what shows; kNoChange for none.
  uint32_t NextChangeIn(uint32_t now) const;

private:
  // What shows.
  struct Look {
    bool active = false;
    size_t shown = 0;
    bool lit = false; // the mark
    bool operator==(const Look &) const = default;
  };

  // From the page's start, when glyph `index` comes.
  uint32_t GlyphDue(size_t index) const;
  bool MarkLit(uint32_t now) const;

  int speed_ = 0;
  bool active_ = false; // a readable page is on the screen and the speed is not 0
  int scenario_ = -1;
  int record_ = -1;
  std::string text_;
  std::vector<GlyphCell> cells_;
  uint32_t start_ = 0;
  std::optional<uint32_t> doneAt_ = 0; // when the last glyph came; none while coming
  size_t shown_ = 0;
  bool lit_ = false;
  Look look_; // at the last update
};
