// The keys of the desktop host, as the program around it binds them: the keys whose
// levels the game reads (as DirectInput codes), those that answer a question box, and
// the desktop's own. The host acts on them; which key is which is the program's table.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/win_types.h"

// Next and Previous move the highlight among the buttons.
enum class DialogKey { None, Accept, Dismiss, Next, Previous };

// Keys the game never reads.
enum class DesktopKey { None, ToggleFullScreen, Screenshot, Settings };

struct HostKeys {
  template <typename Code, typename Action> struct Binding {
    Code code;
    Action action;
  };
  std::vector<Binding<SDL_Scancode, BYTE>> game; // the DirectInput code of each
  std::vector<Binding<SDL_Scancode, DialogKey>> dialogKeys;
  std::vector<Binding<Uint8, DialogKey>> dialogButtons; // a gamepad's
  std::vector<Binding<SDL_Scancode, DesktopKey>> desktop;
};

// Every key the game may read, bit 7 set while it is down; all others 0.
void MapKeyLevels(const HostKeys &keys, const Uint8 *sdlState, int sdlKeyCount, BYTE levels[256]);

DialogKey DialogKeyFor(const HostKeys &keys, SDL_Scancode scancode);
DialogKey DialogKeyForButton(const HostKeys &keys, Uint8 button);
DesktopKey DesktopKeyFor(const HostKeys &keys, SDL_Scancode scancode);
