// A window on the desktop showing one picture, scaled to fit and letterboxed: the
// game's window, or the plain window of a message shown before the game has one.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/letterbox.h"

class SdlWindow {
public:
  // Full screen on the desktop's own resolution, or a window of `windowSize` when it fits
  // the desktop (else the game's picture size, smaller on a smaller desktop). Null on failure, with
  // SDL's error set.
  static std::unique_ptr<SdlWindow> OpenGame(const std::string &titleUtf8, bool windowed,
                                             PixelSize windowSize);
  // A fixed window of exactly `size`.
  static std::unique_ptr<SdlWindow> OpenPlain(const std::string &titleUtf8, PixelSize size);
  ~SdlWindow();
  SdlWindow(const SdlWindow &) = delete;
  SdlWindow &operator=(const SdlWindow &) = delete;

  Uint32 Id() const { return SDL_GetWindowID(window_); }
  bool HasFocus() const { return SDL_GetKeyboardFocus() == window_; }

  // Uploads and presents a picture of the game; one identical to the picture on
  // screen costs only the comparison, and nothing when the caller knows it is.
  void Show(const PixelView &picture, bool unchanged);
  // Shows a picture over the game's, such as a dialog, until the next Show or Uncover.
  void ShowOver(const PixelView &picture);
  // Takes the game's picture and shows `over` in its place, with one present.
  void ShowWith(const PixelView &picture, const PixelView &over);
  // Shows the game's picture again (black before the first).
  void Uncover();
  // Presents the picture on screen again, after the window was uncovered or resized.
  void Redraw();
  void ToggleFullScreen();
  // The window's size when not full screen, within the desktop; kept for later when full screen.
  void Resize(PixelSize size);
  // The space the window may take on the desktop, its frame left out.
  PixelSize RoomOnDesktop() const;
  bool FullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
  PixelSize WindowSize() const;
  // Drawn over the picture (or the dialog) at every present, in the picture's place.
  void SetOverlay(std::function<void(SDL_Renderer *, const PixelRect &)> draw) {
    overlay_ = std::move(draw);
  }
  // A pointer position in window coordinates as a pixel of the picture.
  PicturePoint ToPicture(int windowX, int windowY) const;
  // The system's pointer put over a pixel of the picture.
  void WarpPointer(PicturePoint point);
  // The game's picture that Show last showed.
  PixelView Shown() const {
    return {shown_.data(), shownSize_.width, shownSize_.height, shownSize_.width};
  }
  bool HasShown() const { return !shown_.empty(); }

private:
  SdlWindow(SDL_Window *window, SDL_Renderer *renderer, PixelSize picture)
      : window_(window), renderer_(renderer), size_(picture) {}
  static std::unique_ptr<SdlWindow> Wrap(SDL_Window *window, PixelSize picture);
  bool SameAsShown(const PixelView &picture) const;
  void Keep(const PixelView &picture);
  void Upload(const PixelView &picture);
  PixelSize OutputSize() const;
  void WindowScale(double &x, double &y) const;
  Placement Place() const;

  SDL_Window *window_;
  SDL_Renderer *renderer_;
  SDL_Texture *texture_ = nullptr;
  PixelSize size_; // of the picture
  std::vector<uint16_t> shown_;
  PixelSize shownSize_{0, 0};
  bool over_ = false; // the texture holds something other than shown_
  std::function<void(SDL_Renderer *, const PixelRect &)> overlay_;
  PixelSize windowedSize_ = kGamePicture; // to go back to from full screen
};
