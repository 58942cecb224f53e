// The display's per-frame blits and the loading of a full-screen picture.
#include <benchmark/benchmark.h>

#include "platform/ddraw.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/headless/headless_host.h"
#include "support/bmp_writer.h"
#include "support/temp_dir.h"

namespace {

class Display {
public:
  Display() {
    void *object = nullptr;
    DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
    directDraw_ = static_cast<IDirectDraw7 *>(object);
  }
  ~Display() {
    for (IDirectDrawSurface7 *surface : surfaces_)
      surface->Release();
    directDraw_->Release();
  }
  // A picture with a varied pattern in which about one pixel in four is the key, black.
  IDirectDrawSurface7 *Picture(int width, int height, bool keyed) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    IDirectDrawSurface7 *surface = nullptr;
    directDraw_->CreateSurface(&desc, &surface, nullptr);
    for (int i = 0; i < width * height; ++i)
      surface->Pixels()[i] = (i * 2654435761u >> 13) % 4 == 0 ? 0 : static_cast<uint16_t>(i * 37);
    if (keyed) {
      DDCOLORKEY key{0, 0};
      surface->SetColorKey(DDCKEY_SRCBLT, &key);
    }
    surfaces_.push_back(surface);
    return surface;
  }
  IDirectDraw7 *Object() { return directDraw_; }

private:
  IDirectDraw7 *directDraw_ = nullptr;
  std::vector<IDirectDrawSurface7 *> surfaces_;
};

constexpr DWORD kOpaque = DDBLT_WAIT;
constexpr DWORD kKeyed = DDBLT_WAIT | DDBLT_KEYSRC;

void OpaqueBlt800x600(benchmark::State &state) {
  Display display;
  IDirectDrawSurface7 *back = display.Picture(800, 600, false);
  IDirectDrawSurface7 *background = display.Picture(800, 600, false);
  for (auto _ : state) {
    back->Blt(nullptr, background, nullptr, kOpaque, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(OpaqueBlt800x600);

void KeyedBlt404x572(benchmark::State &state) {
  Display display;
  IDirectDrawSurface7 *back = display.Picture(800, 600, false);
  IDirectDrawSurface7 *character = display.Picture(404, 572, true);
  RECT dest{198, 28, 602, 600};
  for (auto _ : state) {
    back->Blt(&dest, character, nullptr, kKeyed, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(KeyedBlt404x572);

void KeyedScaledBlt640x140To700x150(benchmark::State &state) {
  Display display;
  IDirectDrawSurface7 *back = display.Picture(800, 600, false);
  IDirectDrawSurface7 *window = display.Picture(640, 140, true);
  RECT dest{50, 430, 750, 580};
  for (auto _ : state) {
    back->Blt(&dest, window, nullptr, kKeyed, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(KeyedScaledBlt640x140To700x150);

// What LoadBitmapSurface does with a full-screen 24-bit picture: decode, surface, copy.
void LoadBitmap800x600(benchmark::State &state) {
  const TempDir dir;
  dir.Write("pic.bmp", EncodeBmp24(800, 600, [](int x, int y) {
              return static_cast<uint32_t>(x * 0x010203 ^ y * 0x030201);
            }));
  SetGameDirectory(dir.path());
  HeadlessHost host; // told of every file opened
  InstallHost(&host);
  Display display;
  for (auto _ : state) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, "pic.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = static_cast<DWORD>(info.bmWidth);
    desc.dwHeight = static_cast<DWORD>(info.bmHeight);
    IDirectDrawSurface7 *surface = nullptr;
    display.Object()->CreateSurface(&desc, &surface, nullptr);
    HDC surfaceDc = nullptr;
    surface->GetDC(&surfaceDc);
    HDC memory = CreateCompatibleDC(surfaceDc);
    SelectObject(memory, bitmap);
    BitBlt(surfaceDc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    surface->ReleaseDC(surfaceDc);
    DeleteDC(memory);
    DeleteObject(bitmap);
    surface->Release();
  }
}
BENCHMARK(LoadBitmap800x600)->Unit(benchmark::kMillisecond);

} // namespace
