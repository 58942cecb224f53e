// How the desktop knows the player's windows: their class, which the menu entry
// names, and the icon.
#pragma once

#include <SDL.h>

// Before the video subsystem starts: the class of every window is "vnplayer".
void NameTheWindowClass();

// The program's icon, drawn by the demo's tool and built into the program.
void GiveWindowTheIcon(SDL_Window *window);
