// The back buffer skips the steps of a frame drawn as the one its pixels already hold:
// whatever the game does halfway, what it reads and what is shown must be what a frame
// drawn in full gives.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/headless/headless_host.h"
#include "support/sjis.h"
#include "support/surface_descs.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;
using Pixels = std::vector<uint16_t>;

// A frame's drawing, into the back buffer or into a plain surface for reference.
struct Scene {
  RECT character{10, 10, 26, 30};
  COLORREF textColor = 0xFFFFFF;
};

class UnchangedFramesTest : public testing::Test {
public:
  void SetUp() override {
    InstallHost(&host);
    void *object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    directDraw = static_cast<IDirectDraw7 *>(object);
    ASSERT_EQ(directDraw->SetDisplayMode(kWidth, kHeight, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 chain = FlipChainDesc();
    ASSERT_EQ(directDraw->CreateSurface(&chain, &front, nullptr), DD_OK);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    background = Filled(kWidth, kHeight, 0x1234);
    character = Filled(16, 20, 0xF800);
    character->Pixels()[0] = 0; // keyed out
    DDCOLORKEY key{0, 0};
    character->SetColorKey(DDCKEY_SRCBLT, &key);
  }
  void TearDown() override {
    pictures.ReleaseAll();
    front->Release();
    directDraw->Release();
  }

  IDirectDrawSurface7 *Filled(int width, int height, uint16_t value) {
    IDirectDrawSurface7 *surface = pictures.Make(directDraw, width, height);
    std::fill_n(surface->Pixels(), width * height, value);
    return surface;
  }

  void DrawBackground(IDirectDrawSurface7 *target) {
    ASSERT_EQ(target->Blt(nullptr, background, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  }
  void DrawRest(IDirectDrawSurface7 *target, const Scene &scene) {
    RECT to = scene.character;
    ASSERT_EQ(target->Blt(&to, character, nullptr, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DD_OK);
    HDC dc = nullptr;
    ASSERT_EQ(target->GetDC(&dc), DD_OK);
    HFONT font = CreateFontA(-23, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, "MS Gothic");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, scene.textColor);
    const std::string glyph = Sjis("あ");
    EXPECT_TRUE(TextOutA(dc, 30, 20, glyph.data(), static_cast<int>(glyph.size())));
    SelectObject(dc, old);
    DeleteObject(font);
    target->ReleaseDC(dc);
  }
  void Draw(IDirectDrawSurface7 *target, const Scene &scene) {
    DrawBackground(target);
    DrawRest(target, scene);
  }

  static Pixels Of(IDirectDrawSurface7 *surface) {
    const PixelView view = surface->View();
    return {view.pixels, view.pixels + view.width * view.height};
  }
  // The scene drawn in full on a surface that keeps no steps.
  Pixels Reference(const Scene &scene) {
    IDirectDrawSurface7 *canvas = Filled(kWidth, kHeight, 0);
    Draw(canvas, scene);
    return Of(canvas);
  }
  // Both buffers of the chain hold `scene`.
  void ShowTwice(const Scene &scene) {
    for (int i = 0; i < 2; ++i) {
      Draw(back, scene);
      ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    }
  }

  HeadlessHost host;
  IDirectDraw7 *directDraw = nullptr;
  IDirectDrawSurface7 *front = nullptr, *back = nullptr;
  IDirectDrawSurface7 *background = nullptr, *character = nullptr;
  PictureSurfaces pictures;
};

TEST_F(UnchangedFramesTest, AFrameDrawnAsTheOneBeforeIsReportedUnchanged) {
  const Scene scene;
  const Pixels expected = Reference(scene);
  for (int frame = 0; frame < 4; ++frame) {
    Draw(back, scene);
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(Of(front), expected) << "frame " << frame;
  }
  // The first frame has nothing before it to be the same as.
  EXPECT_EQ(host.presents, 4);
  EXPECT_EQ(host.unchangedPresents, 3);
}

// Each change: what the frame does differently from the two before it.
struct Change {
  const char *name;
  std::function<void(UnchangedFramesTest &, Scene &)> apply;
  friend void PrintTo(const Change &c, std::ostream *out) { *out << c.name; }
};

class FrameChanges : public UnchangedFramesTest, public testing::WithParamInterface<Change> {};

TEST_P(FrameChanges, ShowWhatAFrameDrawnInFullShows) {
  const Scene before;
  ShowTwice(before);
  Scene after = before;
  GetParam().apply(*this, after);
  const Pixels expected = Reference(after);
  Draw(back, after);
  ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
  EXPECT_EQ(Of(front), expected);
  EXPECT_EQ(host.unchangedPresents, 1) << "only the second of the frames before";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChanges,
    testing::Values(
        Change{"CharacterMoved", [](UnchangedFramesTest &, Scene &s) { s.character.left += 7; }},
        Change{"TextColour", [](UnchangedFramesTest &, Scene &s) { s.textColor = 0x0000FF; }},
        Change{"BackgroundRewritten",
               [](UnchangedFramesTest &t, Scene &) {
                 std::fill_n(t.background->Pixels(), kWidth * 8, 0x07E0);
               }},
        Change{"CharacterKeyChanged",
               [](UnchangedFramesTest &t, Scene &) {
                 DDCOLORKEY key{0xF800, 0xF800};
                 t.character->SetColorKey(DDCKEY_SRCBLT, &key);
               }}),
    [](const testing::TestParamInfo<Change> &info) { return info.param.name; });

// The rest of the frame departs from the one before, so that the skipped steps are drawn
// after all, once the background has changed.
TEST_F(UnchangedFramesTest, ASourceWrittenHalfwayCountsAsItWasWhenItWasDrawn) {
  ShowTwice(Scene{});
  Scene moved;
  moved.character.left += 7;
  const Pixels expected = Reference(moved);
  DrawBackground(back);
  std::fill_n(background->Pixels(), kWidth * kHeight, 0x001F);
  DrawRest(back, moved);
  EXPECT_EQ(Of(back), expected);
}

TEST_F(UnchangedFramesTest, AFrameEndedHalfwayShowsOnlyWhatItDrew) {
  ShowTwice(Scene{});
  IDirectDrawSurface7 *canvas = Filled(kWidth, kHeight, 0);
  DrawBackground(canvas);
  const Pixels backgroundOnly = Of(canvas);

  DrawBackground(back);
  IDirectDrawSurface7 *copy = Filled(kWidth, kHeight, 0);
  ASSERT_EQ(copy->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(Of(copy), backgroundOnly) << "read halfway";
  ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
  EXPECT_EQ(Of(front), backgroundOnly) << "flipped halfway";
  EXPECT_EQ(host.unchangedPresents, 1);
}

TEST_F(UnchangedFramesTest, ABlitWithinTheBackBufferHalfwayCopiesWhatWasDrawn) {
  ShowTwice(Scene{});
  RECT from{0, 0, 32, 48}, to{32, 0, 64, 48};
  IDirectDrawSurface7 *canvas = Filled(kWidth, kHeight, 0);
  DrawBackground(canvas);
  ASSERT_EQ(canvas->Blt(&to, canvas, &from, DDBLT_WAIT, nullptr), DD_OK);
  const Pixels expected = Of(canvas);

  DrawBackground(back);
  ASSERT_EQ(back->Blt(&to, back, &from, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(Of(back), expected);
}

TEST_F(UnchangedFramesTest, PixelsWrittenDirectlyAreNeverTakenForTheStepsBefore) {
  const Scene scene;
  ShowTwice(scene);
  Draw(back, scene);
  back->Pixels()[5] = 0xFFFF;
  ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
  EXPECT_EQ(Of(front)[5], 0xFFFF);
  EXPECT_EQ(host.unchangedPresents, 1);
  Draw(back, scene);
  ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
  EXPECT_EQ(Of(front), Reference(scene));
  EXPECT_EQ(host.unchangedPresents, 1) << "drawn over the written pixels";
}

} // namespace
