// The keys of the desktop: SDL's keyboard as the game's DirectInput key codes, the
// keys that answer a dialog, and the desktop's own keys.
#pragma once

#include <SDL.h>

#include "platform/win_types.h"

// Every key the game may read, bit 7 set while it is down; all others 0.
void MapKeyLevels(const Uint8 *sdlState, int sdlKeyCount, BYTE keys[256]);

enum class DialogKey { None, Accept, Dismiss };
DialogKey DialogKeyFor(SDL_Scancode scancode);
// A gamepad's A answers as Enter does, B as Escape.
DialogKey DialogKeyForButton(Uint8 button);

// Keys the game never reads.
enum class DesktopKey { None, ToggleFullScreen, Screenshot };
DesktopKey DesktopKeyFor(SDL_Scancode scancode);
