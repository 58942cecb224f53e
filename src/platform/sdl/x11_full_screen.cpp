/*
 * Calls Xlib directly, through functions looked up at run time, to give a window the bounds of the
 * display it is on.
 */
#include "platform/sdl/x11_full_screen.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

void FillScreenOnX11(SDL_Window *window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks this version and fails when it is not filled in.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0)
    return;
  // The library SDL's X11 driver has loaded.
  void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11)
    return;
  using MoveResize = int (*)(Display *, Window, int, int, unsigned, unsigned);
  using Flush = int (*)(Display *);
  const auto moveResize = reinterpret_cast<MoveResize>(dlsym(x11, "XMoveResizeWindow"));
  const auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
  if (moveResize && flush) {
    moveResize(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y,
               static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
    // Xlib buffers requests; this sends the resize now.
    flush(info.info.x11.display);
  }
  dlclose(x11);
}
