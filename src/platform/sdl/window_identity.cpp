/*
 * Sets the class hints for SDL's windows, and decodes the built-in PNG with libpng's simplified
 * API into a window's icon.
 */
#include "platform/sdl/window_identity.h"

#include <png.h>

#include <cstddef>
#include <vector>

extern const unsigned char windowIconPng[];
extern const std::size_t windowIconPng_size;

void NameTheWindowClass() {
  SDL_SetHint("SDL_VIDEO_X11_WMCLASS", "vnplayer");
  SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", "vnplayer");
}

// The icon is optional: on a failure the window simply goes without it.
void GiveWindowTheIcon(SDL_Window *window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, windowIconPng, windowIconPng_size))
    return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  // The surface borrows the vector's memory, so pixels must outlive it; a row is four bytes a
  // pixel.
  SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon)
    return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
