/*
 * Puts one 16-bit picture at a time into a desktop window, scaled into the place PlacePicture
 * gives it, with black around it. A picture from Show is compared with the copy in shown_, kept
 * there, uploaded to the texture and presented by Redraw. A dialog goes through ShowOver, which
 * replaces the texture but not shown_, so Uncover can bring the game's picture back; over_ records
 * that the two differ. size_ follows whatever the texture holds, and both drawing and pointer
 * mapping go by it.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/sdl/window_identity.h"
#include "platform/sdl/x11_full_screen.h"

namespace {

constexpr PixelSize kMinimumWindow{320, 240};

PixelSize UsableDesktop() {
  SDL_Rect bounds;
  // Display 0 is the one asked; when SDL cannot tell its bounds, the game's picture size stands in
  // for the desktop.
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0)
    return kGamePicture;
  return {bounds.w, bounds.h};
}

// Once the window manager has framed the window, shrink it until the frame fits too.
void FitFrameOnDesktop(SDL_Window *window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
    return;
  const PixelSize usable = UsableDesktop();
  // With 1920x1040 usable and a frame of 30 above and 1 on the other sides, FitWindow is given
  // 1918x1009.
  const PixelSize size = FitWindow({usable.width - left - right, usable.height - top - bottom});
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // Only ever shrinks: a window already smaller than the fitted size stays as it is.
  if (size.width < width || size.height < height) {
    SDL_SetWindowSize(window, size.width, size.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

// Mesa's software rasterizers, where the display server gives OpenGL no GPU.
bool RendersInSoftware(SDL_Renderer *renderer) {
  SDL_RendererInfo info;
  // The name has to begin with "opengl", which takes in the OpenGL ES drivers too; other drivers
  // are not asked for a GL string.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
    return false;
  using GetString = const unsigned char *(*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char *name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name)
    return false;
  const std::string_view rendererName(reinterpret_cast<const char *>(name));
  for (const char *soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (rendererName.find(soft) != std::string_view::npos)
      return true;
  return false;
}

// A GPU's device nodes: a DRM render node, or NVIDIA's own.
bool MachineHasGpu() {
  std::error_code error;
  // With the error code passed in, a missing /dev/dri gives an empty walk instead of an exception.
  for (const auto &entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().starts_with("renderD"))
      return true;
  return std::filesystem::exists("/dev/nvidiactl", error);
}

// SDL's own renderer drawing straight into the window (not through an OpenGL texture).
SDL_Renderer *CreateSoftwareRenderer(SDL_Window *window) {
  // Hints last for the whole process, so for a later window CreateRenderer finds a driver already
  // chosen and skips its own checks.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  return SDL_CreateRenderer(window, -1, 0);
}

// The GPU with vsync; without one SDL's software renderer, which costs a fraction of
// the CPU of a software-rasterized OpenGL. A machine without a GPU does not even try
// OpenGL: making a context costs Mesa some 200 ms and 80 MB.
SDL_Renderer *CreateRenderer(SDL_Window *window) {
  // A driver chosen by the user, through SDL's hint or its environment variable, is respected:
  // neither the GPU check nor the software check below overrides it.
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !MachineHasGpu())
    return CreateSoftwareRenderer(window);
  SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RendersInSoftware(renderer)) {
    // SDL allows one renderer per window, so the first must go before the second can be made.
    SDL_DestroyRenderer(renderer);
    renderer = CreateSoftwareRenderer(window);
  }
  // The last resort drops the wish for vsync, which may be all that failed.
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::OpenGame(const std::string &titleUtf8, bool windowed,
                                               PixelSize windowSize) {
  const PixelSize usable = UsableDesktop();
  // Both sides must fit: on a usable 1920x1040, 1280x960 is kept, while 1600x1200 fails on its
  // height and FitWindow chooses instead.
  const bool fits = windowSize.width <= usable.width && windowSize.height <= usable.height;
  const PixelSize size = fits ? windowSize : FitWindow(usable);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Window *window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!window)
    return nullptr;
  SDL_SetWindowMinimumSize(window, kMinimumWindow.width, kMinimumWindow.height);
  if (windowed)
    FitFrameOnDesktop(window);
  else
    FillScreenOnX11(window);
  std::unique_ptr<SdlWindow> wrapped = Wrap(window, kGamePicture);
  // This matters for a start in full screen, where the first toggle returns to this size; a toggle
  // from a window records the current size itself.
  if (wrapped)
    wrapped->windowedSize_ = size;
  return wrapped;
}

std::unique_ptr<SdlWindow> SdlWindow::OpenPlain(const std::string &titleUtf8, PixelSize size) {
  SDL_Window *window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, 0);
  return window ? Wrap(window, size) : nullptr;
}

// Takes over the window: it is destroyed here when no renderer can be made, and by the SdlWindow's
// destructor otherwise.
std::unique_ptr<SdlWindow> SdlWindow::Wrap(SDL_Window *window, PixelSize picture) {
  GiveWindowTheIcon(window);
  SDL_Renderer *renderer = CreateRenderer(window);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> result(new SdlWindow(window, renderer, picture));
  // There is no texture yet, so this presents plain black until the first picture.
  result->Redraw();
  return result;
}

// Freed in the order of dependence: the texture belongs to the renderer, and the renderer draws
// into the window.
SdlWindow::~SdlWindow() {
  if (texture_)
    SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::Show(const PixelView &picture, bool unchanged) {
  // Skipping is right only while the texture holds shown_. After a dialog even an unchanged
  // picture must be uploaded again, hence the test of over_ first.
  if (!over_ && HasShown() && (unchanged || SameAsShown(picture)))
    return;
  Keep(picture);
  Upload(Shown());
  over_ = false;
}

// Keeping the picture without uploading it saves a present, and a later Uncover finds it in
// shown_.
void SdlWindow::ShowWith(const PixelView &picture, const PixelView &over) {
  Keep(picture);
  ShowOver(over);
}

void SdlWindow::Keep(const PixelView &picture) {
  const size_t width = picture.width;
  shown_.resize(width * picture.height);
  // The pitch counts pixels and may exceed the width, while shown_ is packed. With width 640 and
  // pitch 704, row 2 is read from pixel 1408 and stored at 1280.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(&shown_[y * width], picture.pixels + static_cast<size_t>(y) * picture.pitch,
                width * 2);
  shownSize_ = {picture.width, picture.height};
}

void SdlWindow::ShowOver(const PixelView &picture) {
  Upload(picture);
  over_ = true;
}

void SdlWindow::Uncover() {
  if (!over_)
    return;
  over_ = false;
  if (HasShown()) {
    Upload(Shown());
    return;
  }
  // No game picture to return to: without the dialog's texture Redraw clears the window to black.
  if (texture_)
    SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  Redraw();
}

void SdlWindow::Upload(const PixelView &picture) {
  // The texture is reused while the size stays the same. If making one failed, the next upload
  // tries again.
  if (!texture_ || picture.width != size_.width || picture.height != size_.height) {
    if (texture_)
      SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    size_ = {picture.width, picture.height};
  }
  // SDL wants the pitch in bytes, at two bytes a pixel: 640 pixels become 1280.
  if (texture_)
    SDL_UpdateTexture(texture_, nullptr, picture.pixels, picture.pitch * 2);
  Redraw();
}

bool SdlWindow::SameAsShown(const PixelView &picture) const {
  const int width = shownSize_.width;
  // The sizes are compared first, so the row comparison cannot read past the end of shown_.
  if (shown_.empty() || picture.width != width || picture.height != shownSize_.height)
    return false;
  for (int y = 0; y < picture.height; ++y) {
    if (std::memcmp(&shown_[static_cast<size_t>(y) * width],
                    picture.pixels + static_cast<size_t>(y) * picture.pitch, width * 2) != 0)
      return false;
  }
  return true;
}

PixelSize SdlWindow::OutputSize() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return {width, height};
}

Placement SdlWindow::Place() const {
  return PlacePicture(OutputSize(), size_);
}

void SdlWindow::Redraw() {
  const PixelSize output = OutputSize();
  const Placement placement = PlacePicture(output, size_);
  // The bars, when there are any: a picture that fills the window covers everything.
  if (!texture_ || placement.area.width != output.width || placement.area.height != output.height) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (texture_) {
    // At a whole multiple each pixel becomes an equal block and stays sharp; at other scales
    // nearest would make uneven blocks, so linear smooths them.
    SDL_SetTextureScaleMode(texture_,
                            placement.wholeMultiple ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect area{placement.area.x, placement.area.y, placement.area.width,
                        placement.area.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &area);
  }
  // Comes after the picture is copied afresh, so a translucent overlay does not build up from one
  // present to the next.
  if (overlay_)
    overlay_(renderer_, placement.area);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullScreen() {
  if (FullScreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager the window would keep the screen's size.
    SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    // Read before the switch, since afterwards the window's size would be the screen's.
    windowedSize_ = WindowSize();
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    FillScreenOnX11(window_);
  }
  Redraw();
}

void SdlWindow::Resize(PixelSize size) {
  const PixelSize room = RoomOnDesktop();
  // Each side is limited separately: 1600x1200 in a room of 1900x1000 becomes 1600x1000. In full
  // screen the size is only remembered, for ToggleFullScreen to use.
  windowedSize_ = {std::min(size.width, room.width), std::min(size.height, room.height)};
  if (FullScreen())
    return;
  SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  Redraw();
}

PixelSize SdlWindow::RoomOnDesktop() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  const PixelSize usable = UsableDesktop();
  return {usable.width - left - right, usable.height - top - bottom};
}

PixelSize SdlWindow::WindowSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {width, height};
}

// Window coordinates are output pixels divided by the display's scale (HiDPI).
void SdlWindow::WindowScale(double &x, double &y) const {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  // An 800-wide window with 1600 output pixels gives 2; a window without width gives 1 instead of
  // a division by zero.
  x = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1;
  y = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1;
}

PicturePoint SdlWindow::ToPicture(int windowX, int windowY) const {
  double scaleX = 1, scaleY = 1;
  WindowScale(scaleX, scaleY);
  // The half aims at the middle of the window's pixel: at scale 2, x 10 covers output 20 to 22 and
  // maps from 21.
  return MapToPicture(Place(), (windowX + 0.5) * scaleX, (windowY + 0.5) * scaleY);
}

void SdlWindow::WarpPointer(PicturePoint point) {
  double scaleX = 1, scaleY = 1, outputX = 0, outputY = 0;
  WindowScale(scaleX, scaleY);
  MapFromPicture(Place(), point, outputX, outputY);
  // The reverse of ToPicture: from the picture to output pixels, then divided by the scale,
  // because SDL warps in window coordinates.
  SDL_WarpMouseInWindow(window_, static_cast<int>(outputX / scaleX),
                        static_cast<int>(outputY / scaleY));
}
