// The display's per-frame blits and the loading of a full-screen picture.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "display/display_setup.h"
#include "platform/ddraw.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/headless/headless_host.h"
#include "support/bmp_writer.h"
#include "support/surface_descs.h"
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
    DDSURFACEDESC2 desc = PictureSurfaceDesc(width, height);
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

// The game's own picture loading, onto the benchmark's display object.
IDirectDrawSurface7 *LoadSurface(Display &display, const char *name) {
  directDraw = display.Object();
  IDirectDrawSurface7 *surface = LoadBitmapSurface(name);
  directDraw = nullptr;
  return surface;
}

// A picture file in a game directory of its own, last written `secondsAgo` ago.
class PictureFile {
public:
  PictureFile(int width, int height)
      : PictureFile(EncodeBmp24(width, height, [](int x, int y) {
          return static_cast<uint32_t>(x * 0x010203 ^ y * 0x030201);
        })) {}
  explicit PictureFile(const std::string &bytes) {
    dir_.Write("pic.bmp", bytes);
    SetGameDirectory(dir_.path());
    InstallHost(&host_);
    WrittenAgo(60);
  }
  void WrittenAgo(int seconds) const {
    timespec times[2]{};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    utimensat(AT_FDCWD, (dir_.path() + "/pic.bmp").c_str(), times, 0);
  }

private:
  TempDir dir_;
  HeadlessHost host_; // told of every file opened
};

// A full-screen 24-bit picture seen for the first time: read and decoded.
void LoadBitmap800x600(benchmark::State &state) {
  PictureFile file(800, 600);
  Display display;
  int age = 60;
  for (auto _ : state) {
    file.WrittenAgo(++age); // a new stamp: not the picture kept
    LoadSurface(display, "pic.bmp")->Release();
  }
}
BENCHMARK(LoadBitmap800x600)->Unit(benchmark::kMillisecond);

// The same picture loaded again, as a replayed save loads each record's background.
void LoadKeptBitmap800x600(benchmark::State &state) {
  PictureFile file(800, 600);
  Display display;
  LoadSurface(display, "pic.bmp")->Release();
  for (auto _ : state)
    LoadSurface(display, "pic.bmp")->Release();
}
BENCHMARK(LoadKeptBitmap800x600)->Unit(benchmark::kMicrosecond);

// A character loaded again and keyed from its top-left pixel, as each record's
// character is: the lock makes the surface's pixels its own.
void LoadKeptCharacterAndKey404x572(benchmark::State &state) {
  PictureFile file(404, 572);
  Display display;
  LoadSurface(display, "pic.bmp")->Release();
  for (auto _ : state) {
    IDirectDrawSurface7 *surface = LoadSurface(display, "pic.bmp");
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    DDCOLORKEY key{*static_cast<const uint16_t *>(desc.lpSurface) & 0xFFu, 0};
    surface->Unlock(nullptr);
    key.dwColorSpaceHighValue = key.dwColorSpaceLowValue;
    surface->SetColorKey(DDCKEY_SRCBLT, &key);
    surface->Release();
  }
}
BENCHMARK(LoadKeptCharacterAndKey404x572)->Unit(benchmark::kMicrosecond);

// Record after record naming one picture of the largest size decoded (32 MB), a short
// file of 8-bit runs, as a skip loads them: each while the last record's surface still
// holds the picture.
void SkipRecordOver4096x4096Picture(benchmark::State &state) {
  BmpLayout layout;
  layout.width = layout.height = 4096;
  layout.bitsPerPixel = 8;
  layout.compression = BmpCompression::Rle8;
  layout.palette = {0x000000, 0x336699};
  layout.value = [](int x, int y) { return static_cast<uint32_t>((x ^ y) >> 9 & 1); };
  PictureFile file(EncodeBmp(layout));
  Display display;
  IDirectDrawSurface7 *held = LoadSurface(display, "pic.bmp");
  for (auto _ : state) {
    IDirectDrawSurface7 *next = LoadSurface(display, "pic.bmp");
    held->Release();
    held = next;
  }
  held->Release();
}
BENCHMARK(SkipRecordOver4096x4096Picture)->Unit(benchmark::kMicrosecond);

} // namespace
