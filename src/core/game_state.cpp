/*
 * Holds the one shared game record and puts it back to its title values. Fields that ResetToTitle
 * does not assign keep what they had.
 */
#include "core/game_state.h"

#include <cstring>

GameState game;

void StoreName(char *field, const char *value) {
  size_t length = strnlen(value, kNameSize - 1);
  // Stops at 39 bytes, leaving room for the terminator; memmove allows source and field to
  // overlap.
  std::memmove(field, value, length);
  field[length] = '\0';
}

void ResetToTitle() {
  // The null test and the clearing below let the reset run again without closing a file twice.
  if (game.scenarioFile)
    std::fclose(game.scenarioFile);
  game.scenarioFile = nullptr;

  game.scenarioIndex = 0;
  game.pictureOnly = 0;
  game.scenarioOpen = 0;
  game.lastBitmapWidth = 0;
  game.lastBitmapHeight = 0;
  game.recordIndex = 0;
  game.pictureOnlySeen = 0;
  game.windowHidden = 0;
  game.skipMode = 0;
  game.inGame = 0;
  game.titleSelection = 0;
  // A game left on a choice or right after a load must not carry that into the next one.
  game.choiceMode = 0;
  game.selectedChoice = 0;
  game.swallowNextClick = 0;

  game.musicChangePending = 1;
  StoreName(game.backgroundName, "bmp\\title.bmp");
  // Copies the field just stored, so the live name must be set first.
  StoreName(game.savedBackgroundName, game.backgroundName);
  StoreName(game.characterName, "E");
  StoreName(game.savedCharacterName, game.characterName);
  StoreName(game.reservedName, "E");
  StoreName(game.savedReservedName, game.reservedName);
  StoreName(game.musicName, "midi\\title.mid");
  StoreName(game.currentMusicName, game.musicName);
}
