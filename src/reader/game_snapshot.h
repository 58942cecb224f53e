// The copy of the game the comforts look at, taken after each frame.
#pragma once

#include "reader/game_view.h"

GameView TakeGameView();
