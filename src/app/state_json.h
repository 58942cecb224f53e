// The fields of the runner's state line, from the game state.
#pragma once

#include "platform/headless/json_line.h"

void AddGameState(JsonLine &line);
