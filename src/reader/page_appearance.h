// When a page comes to stand on screen, for what goes out as each page appears: a game's
// page on the first frame that draws its text (stage 0 on a new record), the title on the
// first frame it shows. Each once, however many frames it stays.
#pragma once

#include <optional>
#include <string>

#include "reader/game_view.h"

class PageAppearance {
public:
  // After each frame: the readable text of the page that has just appeared; nothing
  // otherwise, nor for a page with no text (a picture alone).
  std::optional<std::string> Observe(const GameView &view);

private:
  struct Key {
    bool inGame;
    int scenario;
    int record;
    bool operator==(const Key &) const = default;
  };

  std::optional<Key> shown_;
};
