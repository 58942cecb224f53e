/*
 * Reads the game's global state after a frame in two ways: as raw bytes held against those of the
 * last look, and as a copy of single fields for the reader.
 */
#include "reader/game_snapshot.h"

#include <algorithm>
#include <cstring>

#include "core/game_state.h"
#include "core/wrapping_int.h"
#include "save/save_file.h"

bool GameStateWatch::Look() {
  const auto *now = reinterpret_cast<const unsigned char *>(&game);
  // Nothing is kept before the first look, so the sizes differ and it reports a change.
  const bool same = last_.size() == sizeof game && std::equal(last_.begin(), last_.end(), now);
  if (!same)
    last_.assign(now, now + sizeof game);
  return same;
}

GameView TakeGameView() {
  GameView view;
  view.inGame = game.inGame == 1;
  view.stage = game.stage;
  view.choice = game.choiceMode != 0;
  view.selectedChoice = game.selectedChoice;
  view.choiceCount = game.choiceCount;
  view.extraItem = game.extraItemEnabled != 0;
  view.pictureOnly = game.pictureOnly != 0;
  view.windowHidden = game.windowHidden != 0;
  view.skipping = game.skipMode != 0;
  view.scenarioIndex = game.scenarioIndex;
  view.recordIndex = game.recordIndex;
  // The length is bounded by the array, so text that fills it without a terminator is still read
  // within it.
  view.text.assign(game.text, strnlen(game.text, sizeof game.text));
  view.mouseX = game.mouseX;
  view.mouseY = game.mouseY;
  view.titleSelection = game.titleSelection;
  // As the game's save counts: the page before the one in hand.
  view.saveText = SaveFileText(WrappingAdd(game.recordIndex, -1));
  return view;
}
