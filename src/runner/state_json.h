// The fields of the runner's state line, from the game state.
#pragma once

#include "runner/json_line.h"

void AddGameState(JsonLine &line);
