/*
 * Brings up DirectDraw, loads bitmap files into surfaces and takes it all down again. InitDisplay
 * works in a fixed order: the DirectDraw object, through which the later steps go, then the screen
 * mode, the flip chain, the pictures and last the colour keys. The results live in the globals
 * below, where null means not loaded. A failing step that ends the set-up leaves the earlier
 * objects in their globals for ReleaseDisplay.
 */
#include "display/display_setup.h"

#include "core/game_state.h"
#include "platform/gdi.h"
#include "platform/win32.h"

IDirectDraw7 *directDraw = nullptr;
IDirectDrawSurface7 *primarySurface = nullptr;
IDirectDrawSurface7 *backBuffer = nullptr;
IDirectDrawSurface7 *windowSurface = nullptr;
IDirectDrawSurface7 *backgroundSurface = nullptr;
IDirectDrawSurface7 *choiceBarSurface = nullptr;
IDirectDrawSurface7 *blackSurface = nullptr;
IDirectDrawSurface7 *titleMenuSurface = nullptr;
IDirectDrawSurface7 *white1Surface = nullptr;
IDirectDrawSurface7 *white2Surface = nullptr;
IDirectDrawSurface7 *black2Surface = nullptr;
IDirectDrawSurface7 *black3Surface = nullptr;
// InitDisplay does not load this one, so it is still null when ApplyColorKeys first runs.
IDirectDrawSurface7 *characterSurface = nullptr;

namespace {

// Takes the caption before the text, the reverse of MessageBoxA.
void Report(HWND window, const char *caption, const char *text) {
  MessageBoxA(window, text, caption, MB_OK);
}

// Gives no width or height: a primary surface takes the size of the display mode, so the mode must
// be set first. With one back buffer, each Flip swaps two surfaces.
bool CreateFlipChain() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwBackBufferCount = 1;
  return SUCCEEDED(directDraw->CreateSurface(&desc, &primarySurface, nullptr));
}

bool GetBackBuffer() {
  DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
  return SUCCEEDED(primarySurface->GetAttachedSurface(&caps, &backBuffer));
}

// The seven fixed pictures after the message window and the title, in the order they
// are loaded; the first that fails stops the loading.
bool LoadRemainingFixedPictures() {
  struct Picture {
    // A reference to the global pointer itself, so the loop's assignment stores straight into that
    // global.
    IDirectDrawSurface7 *&surface;
    const char *fileName;
  };
  Picture pictures[] = {
      {choiceBarSurface, "bmp\\bar.bmp"},      {blackSurface, "bmp\\black.bmp"},
      {titleMenuSurface, "bmp\\titlemsg.bmp"}, {white1Surface, "bmp\\white1.bmp"},
      {white2Surface, "bmp\\white2.bmp"},      {black2Surface, "bmp\\black2.bmp"},
      {black3Surface, "bmp\\black3.bmp"},
  };
  for (auto &picture : pictures) {
    picture.surface = LoadBitmapSurface(picture.fileName);
    // Pictures loaded before the failing one stay in their globals.
    if (!picture.surface)
      return false;
  }
  return true;
}

// The key is the low 8 bits of the top-left pixel; a surface that cannot be locked
// stays unkeyed.
void KeyFromTopLeftPixel(IDirectDrawSurface7 *surface) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)))
    return;
  // Read as a 16-bit pixel, in line with the mode InitDisplay sets; a pixel of 0x1234 gives key
  // 0x34. The value is copied out here because lpSurface is valid only while the surface is
  // locked.
  DWORD key = *static_cast<const uint16_t *>(desc.lpSurface) & 0xFF;
  surface->Unlock(nullptr);
  // Low and high bound are equal, so the key is a single value and not a range.
  DDCOLORKEY colorKey{key, key};
  surface->SetColorKey(DDCKEY_SRCBLT, &colorKey);
}

} // namespace

int InitDisplay(HWND window) {
  if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void **>(&directDraw), IID_IDirectDraw7,
                                nullptr))) {
    Report(window, "ウィンドウ", "失敗");
    return 0;
  }
  // Unlike the other steps, a failure here shows its message and the set-up carries on.
  if (FAILED(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)))
    Report(window, "ウィンドウ", "aaa///");
  if (FAILED(directDraw->SetDisplayMode(kPictureWidth, kPictureHeight, 16, 0, 0))) {
    Report(window, "ウィンドウ", "sss///");
    return 0;
  }
  if (!CreateFlipChain()) {
    Report(window, "ウィンドウ", "SF失敗");
    return 0;
  }
  if (!GetBackBuffer()) {
    Report(window, "ウィンドウ", "BB作成失敗");
    return 0;
  }
  // Pictures are loaded after the mode change because LoadBitmapSurface names no pixel format, so
  // its surfaces take the format of the current mode.
  windowSurface = LoadBitmapSurface("bmp\\MW.bmp");
  if (!windowSurface) {
    Report(window, "ビットマップチェック", "メッセージウィンドウが用意されていません");
    return 0;
  }
  backgroundSurface = LoadBitmapSurface("bmp\\title.bmp");
  if (!backgroundSurface) {
    Report(window, "ビットマップチェック",
           "タイトル画面が用意されていないか、ファイル名が違います");
    return 0;
  }
  if (!LoadRemainingFixedPictures()) {
    Report(window, "ビットマップチェック", "ビットマップＸ3");
    return 0;
  }
  ApplyColorKeys();
  // Message boxes are drawn by GDI; this puts the surface GDI writes to on the screen.
  directDraw->FlipToGDISurface();
  return 1;
}

// Loads the file as a GDI bitmap, creates a surface of the same size and copies the pixels across
// through two device contexts. The caller owns the result, which has no colour key yet.
IDirectDrawSurface7 *LoadBitmapSurface(const char *fileName) {
  auto bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  if (!bitmap)
    return nullptr;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);

  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  desc.dwWidth = static_cast<DWORD>(info.bmWidth);
  desc.dwHeight = static_cast<DWORD>(info.bmHeight);
  IDirectDrawSurface7 *surface = nullptr;
  // From here on each failing exit frees the bitmap, and the surface too once it exists.
  if (!directDraw || FAILED(directDraw->CreateSurface(&desc, &surface, nullptr))) {
    DeleteObject(bitmap);
    return nullptr;
  }
  HDC surfaceContext = nullptr;
  if (FAILED(surface->GetDC(&surfaceContext))) {
    surface->Release();
    DeleteObject(bitmap);
    return nullptr;
  }
  HDC memoryContext = CreateCompatibleDC(surfaceContext);
  SelectObject(memoryContext, bitmap);
  BitBlt(surfaceContext, 0, 0, info.bmWidth, info.bmHeight, memoryContext, 0, 0, SRCCOPY);
  // The surface's context must be given back before the surface can be locked, as
  // KeyFromTopLeftPixel does, or blitted.
  surface->ReleaseDC(surfaceContext);
  DeleteDC(memoryContext);
  // Deleted after the memory context, since a bitmap still selected into a context cannot be
  // deleted.
  DeleteObject(bitmap);

  // Written only on success, so a failed load keeps the previous size. The character reveal reads
  // its dimensions from here, so loading another picture between the character and its reveal
  // would change them.
  game.lastBitmapWidth = info.bmWidth;
  game.lastBitmapHeight = info.bmHeight;
  return surface;
}

// The variable takes over the new surface. A null from a failed load is stored as well, and the
// drawing code then skips that picture.
void ReplaceSurface(IDirectDrawSurface7 *&variable, IDirectDrawSurface7 *surface) {
  ReleaseAndForget(variable);
  variable = surface;
}

int ApplyColorKeys() {
  // The background and the plain black picture are absent because they are drawn opaque. The
  // character's entry is why this runs again after a new picture: a fresh surface carries no key.
  IDirectDrawSurface7 *keyed[] = {choiceBarSurface, characterSurface, titleMenuSurface,
                                  windowSurface,    white1Surface,    white2Surface,
                                  black2Surface,    black3Surface};
  for (IDirectDrawSurface7 *surface : keyed)
    if (surface)
      KeyFromTopLeftPixel(surface);
  return 1;
}

void ReleaseDisplay() {
  ReleaseAndForget(windowSurface);
  ReleaseAndForget(backgroundSurface);
  ReleaseAndForget(primarySurface);
  // The back buffer belongs to the primary's flip chain; clearing the pointer makes the null
  // checks in the drawing code skip it.
  backBuffer = nullptr;
  ReleaseAndForget(choiceBarSurface);
  ReleaseAndForget(characterSurface);
  ReleaseAndForget(blackSurface);
  ReleaseAndForget(titleMenuSurface);
  ReleaseAndForget(white1Surface);
  ReleaseAndForget(white2Surface);
  ReleaseAndForget(black2Surface);
  ReleaseAndForget(black3Surface);
  // Last, because the surfaces were created through it.
  ReleaseAndForget(directDraw);
}
