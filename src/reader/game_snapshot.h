// What the comforts see of the game: a copy taken after each frame, and whether the
// frame changed it.
#pragma once

#include <vector>

#include "reader/game_view.h"

GameView TakeGameView();

// Whether a frame left the game's whole state as it found it. With no input and no
// transition counting the time, the frames after such a frame draw the same picture
// and change nothing either.
class GameStateWatch {
public:
  // After each frame: whether the state is as at the last look.
  bool Look();

private:
  std::vector<unsigned char> last_;
};
