/*
 * Judges from the environment and the runtime directory whether SDL should try X11 alone.
 */
#include "platform/sdl/video_drivers.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool WaylandReachable() {
  const char *display = std::getenv("WAYLAND_DISPLAY");
  // An absolute path names the socket itself, so no runtime directory is needed.
  if (display && display[0] == '/')
    return true;
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime && runtime[0] == '/' && std::filesystem::is_directory(runtime, error);
}

} // namespace

void SkipUnreachableWayland() {
  if (!std::getenv("SDL_VIDEODRIVER") && !WaylandReachable())
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}
