// Full screen under X without a window manager: SDL draws for the whole screen, but no
// one gives the window the screen's size, so the picture is cut to the old window.
#pragma once

#include <SDL.h>

// Gives an X11 window that SDL has made full screen the bounds of its display (what a
// window manager would do, and a no-op under one); nothing for other video drivers.
void FillScreenOnX11(SDL_Window *window);
