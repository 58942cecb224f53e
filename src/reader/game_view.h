// What the reader comforts see of the game after each frame: a copy, never the game's
// own state.
#pragma once

#include <string>

#include "input/pointer_areas.h"

struct GameView {
  bool inGame = false;
  int stage = 0;
  bool choice = false;
  int selectedChoice = 0;
  int choiceCount = 0;
  bool extraItem = false; // the title's third item can be chosen
  bool pictureOnly = false;
  bool windowHidden = false;
  bool skipping = false; // the game's own skip, pages going by unread
  int scenarioIndex = 0;
  int recordIndex = 0;
  std::string text; // Shift-JIS, with its markers
  // A choice page's question: the page read before it, as the reader's backlog has it
  // (the game keeps no such thing); empty when not known.
  std::string question;
  int mouseX = 0;
  int mouseY = 0;
  int titleSelection = 0;
  std::string saveText; // what the game's save would write now
};

// Where Enter asks the leave question (the hide button's rectangle): a turn by Enter
// would ask instead of reading on.
inline bool PointerOverHideButton(const GameView &view) {
  return OverHideButton(view.mouseX, view.mouseY);
}
