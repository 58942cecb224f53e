#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ddraw.h"
#include "platform/faults.h"
#include "platform/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/headless/headless_host.h"
#include "support/case_name.h"
#include "support/surface_descs.h"

namespace {

IDirectDraw7 *CreateDirectDraw() {
  void *object = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
  return static_cast<IDirectDraw7 *>(object);
}

void Fill(IDirectDrawSurface7 *surface, uint16_t value) {
  std::fill_n(surface->Pixels(), surface->Width() * surface->Height(), value);
}

bool AllEqual(const IDirectDrawSurface7 *surface, uint16_t value) {
  const uint16_t *p = surface->Pixels();
  return std::all_of(p, p + surface->Width() * surface->Height(),
                     [value](uint16_t v) { return v == value; });
}

class DisplayTest : public testing::Test {
protected:
  void SetUp() override {
    InstallHost(&host);
    objectsAtStart = LivePlatformObjects();
    gdiAtStart = LiveGdiObjects();
  }
  void TearDown() override {
    ClearFaults();
    EXPECT_EQ(LivePlatformObjects(), objectsAtStart);
    EXPECT_EQ(LiveGdiObjects(), gdiAtStart);
  }
  // The flip chain at 8 x 6 and its back buffer.
  void CreateChain(IDirectDraw7 *directDraw) {
    ASSERT_EQ(directDraw->SetDisplayMode(8, 6, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 desc = FlipChainDesc();
    ASSERT_EQ(directDraw->CreateSurface(&desc, &primary, nullptr), DD_OK);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
  }

  HeadlessHost host;
  IDirectDrawSurface7 *primary = nullptr;
  IDirectDrawSurface7 *back = nullptr;
  int objectsAtStart = 0;
  int gdiAtStart = 0;
};

TEST_F(DisplayTest, FlipShowsTheBackBufferAndKeepsTheOldFrontAsBack) {
  IDirectDraw7 *directDraw = CreateDirectDraw();
  CreateChain(directDraw);
  EXPECT_EQ(primary->Width(), 8);
  EXPECT_EQ(back->Height(), 6);
  Fill(primary, 0x1111);
  Fill(back, 0x2222);

  ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
  EXPECT_TRUE(AllEqual(primary, 0x2222));
  EXPECT_TRUE(AllEqual(back, 0x1111));
  ASSERT_EQ(host.presents, 1);
  EXPECT_EQ(host.front->pixels[0], 0x2222);
  EXPECT_EQ(host.front->width, 8);
  EXPECT_EQ(host.front->height, 6);

  ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
  EXPECT_TRUE(AllEqual(primary, 0x1111));
  EXPECT_EQ(host.presents, 2);
  EXPECT_NE(back->Flip(nullptr, 0), DD_OK);

  primary->Release();
  directDraw->Release();
}

TEST_F(DisplayTest, ReleasingThePrimaryTakesTheBackBufferAndItsContext) {
  IDirectDraw7 *directDraw = CreateDirectDraw();
  CreateChain(directDraw);
  EXPECT_EQ(LivePlatformObjects(), objectsAtStart + 3);
  HDC dc = nullptr;
  ASSERT_EQ(back->GetDC(&dc), DD_OK);
  EXPECT_EQ(primary->Release(), 0u);
  EXPECT_EQ(LivePlatformObjects(), objectsAtStart + 1);
  EXPECT_EQ(directDraw->Release(), 0u);
}

TEST_F(DisplayTest, LockGivesTheTopLeftPixelAndThePitchInBytes) {
  IDirectDraw7 *directDraw = CreateDirectDraw();
  DDSURFACEDESC2 desc = PictureSurfaceDesc(5, 3);
  IDirectDrawSurface7 *surface = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
  EXPECT_TRUE(AllEqual(surface, 0));

  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(locked.lpSurface, surface->Pixels());
  EXPECT_EQ(locked.lPitch, 10);
  EXPECT_EQ(locked.dwWidth, 5u);
  EXPECT_EQ(locked.dwHeight, 3u);
  auto *row1 = reinterpret_cast<uint16_t *>(static_cast<char *>(locked.lpSurface) + locked.lPitch);
  row1[2] = 0xBEEF;
  EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
  EXPECT_EQ(surface->Pixels()[7], 0xBEEF);

  surface->Release();
  directDraw->Release();
}

struct PictureSizeCase {
  DWORD width;
  DWORD height;
  bool created;
  friend void PrintTo(const PictureSizeCase &c, std::ostream *out) {
    *out << c.width << " by " << c.height << (c.created ? " created" : " refused");
  }
};

class PictureSizes : public DisplayTest, public testing::WithParamInterface<PictureSizeCase> {};

TEST_P(PictureSizes, AreCreatedWithinBounds) {
  IDirectDraw7 *directDraw = CreateDirectDraw();
  DDSURFACEDESC2 desc = PictureSurfaceDesc(GetParam().width, GetParam().height);
  IDirectDrawSurface7 *surface = nullptr;
  const HRESULT result = directDraw->CreateSurface(&desc, &surface, nullptr);
  EXPECT_EQ(SUCCEEDED(result), GetParam().created);
  EXPECT_EQ(surface != nullptr, GetParam().created);
  if (surface) {
    EXPECT_EQ(surface->Width(), static_cast<int>(GetParam().width));
    EXPECT_EQ(surface->Height(), static_cast<int>(GetParam().height));
    surface->Release();
  }
  directDraw->Release();
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PictureSizes,
                         testing::Values(PictureSizeCase{404, 572, true},
                                         PictureSizeCase{1, 1, true}, PictureSizeCase{0, 10, false},
                                         PictureSizeCase{10, 0, false},
                                         PictureSizeCase{16385, 1, false},
                                         PictureSizeCase{100000, 100000, false},
                                         PictureSizeCase{0xFFFFFFFF, 2, false}),
                         PrintedName());

TEST_F(DisplayTest, TheChainNeedsADisplayModeAndOneBackBuffer) {
  IDirectDraw7 *directDraw = CreateDirectDraw();
  IDirectDrawSurface7 *surface = nullptr;
  DDSURFACEDESC2 desc = FlipChainDesc();
  EXPECT_FALSE(SUCCEEDED(directDraw->CreateSurface(&desc, &surface, nullptr)));
  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  desc.dwBackBufferCount = 2;
  EXPECT_FALSE(SUCCEEDED(directDraw->CreateSurface(&desc, &surface, nullptr)));
  EXPECT_EQ(surface, nullptr);
  EXPECT_FALSE(SUCCEEDED(directDraw->SetDisplayMode(800, 600, 32, 0, 0)));
  directDraw->Release();
}

// Each fault makes its call fail and create nothing.
class DisplayFaults : public DisplayTest, public testing::WithParamInterface<std::string> {};

TEST_P(DisplayFaults, FailTheirCall) {
  const std::string fault = GetParam();
  if (fault == "DirectDrawCreateEx") {
    SetFault(fault, true);
    void *object = &object;
    EXPECT_FALSE(SUCCEEDED(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr)));
    EXPECT_EQ(object, nullptr);
    return;
  }
  IDirectDraw7 *directDraw = CreateDirectDraw();
  SetFault(fault, true);
  const bool chainWorks = fault != "CreateSurface.flipchain" && fault != "SetDisplayMode";
  EXPECT_EQ(SUCCEEDED(directDraw->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)),
            fault != "ddraw.SetCooperativeLevel");
  EXPECT_EQ(SUCCEEDED(directDraw->SetDisplayMode(800, 600, 16, 0, 0)), fault != "SetDisplayMode");
  DDSURFACEDESC2 desc = FlipChainDesc();
  EXPECT_EQ(SUCCEEDED(directDraw->CreateSurface(&desc, &primary, nullptr)), chainWorks);
  EXPECT_EQ(primary != nullptr, chainWorks);
  if (primary) {
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
    EXPECT_EQ(SUCCEEDED(primary->GetAttachedSurface(&caps, &back)), fault != "GetAttachedSurface");
    EXPECT_EQ(back != nullptr, fault != "GetAttachedSurface");
    primary->Release();
  }
  directDraw->Release();
}

INSTANTIATE_TEST_SUITE_P(Surfaces, DisplayFaults,
                         testing::Values("DirectDrawCreateEx", "ddraw.SetCooperativeLevel",
                                         "SetDisplayMode", "CreateSurface.flipchain",
                                         "GetAttachedSurface"),
                         [](const testing::TestParamInfo<std::string> &info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST_F(DisplayTest, ASurfaceHasOneContextAtATime) {
  IDirectDraw7 *directDraw = CreateDirectDraw();
  DDSURFACEDESC2 desc = PictureSurfaceDesc(4, 4);
  IDirectDrawSurface7 *surface = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(dc->surface, surface);
  HDC second = nullptr;
  EXPECT_FALSE(SUCCEEDED(surface->GetDC(&second)));
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
  EXPECT_FALSE(SUCCEEDED(surface->ReleaseDC(dc)));
  ASSERT_EQ(surface->GetDC(&second), DD_OK);
  EXPECT_EQ(surface->ReleaseDC(second), DD_OK);
  surface->Release();
  directDraw->Release();
}

} // namespace
