/*
 * Tests loading, copying, selecting and deleting GDI bitmaps on a headless host. The fixture makes
 * a temporary directory the game directory, so a test can write a small BMP, load it by name, copy
 * it through a memory context into a DirectDraw surface and compare the pixels with the function
 * that coloured them. The count of live GDI objects has to be the same after a test as before it,
 * so a test deletes what it creates.
 */
#include <gtest/gtest.h>

#include "platform/win32.h"

#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/headless/headless_host.h"
#include "support/bmp_writer.h"
#include "support/surface_descs.h"
#include "support/temp_dir.h"

namespace {

constexpr UINT kLoadFlags = LR_LOADFROMFILE | LR_DEFAULTSIZE;

// Gives neighbouring pixels different colours, so a copy that is off by a row or column shows: (1,
// 1) is 0x102030 + 0x0B0D0F = 0x1B2D3F.
uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>(x * 0x102030 + y * 0x0B0D0F) & 0xFFFFFF;
}

class BitmapGdiTest : public testing::Test {
protected:
  void SetUp() override {
    InstallHost(&host);
    SetGameDirectory(dir.path());
    void *object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    directDraw = static_cast<IDirectDraw7 *>(object);
    // Taken once DirectDraw exists, so that setting it up cannot change the count a test is held
    // to.
    gdiAtStart = LiveGdiObjects();
  }
  void TearDown() override {
    // Counted while the surfaces are still there: the test has to have deleted its bitmaps and
    // contexts by now.
    EXPECT_EQ(LiveGdiObjects(), gdiAtStart);
    surfaces.ReleaseAll();
    directDraw->Release();
  }
  IDirectDrawSurface7 *Surface(int width, int height, uint16_t fill) {
    IDirectDrawSurface7 *surface = surfaces.Make(directDraw, width, height);
    // Filled as one run, which relies on rows following each other without padding; the tests
    // index the pixels in the same way.
    std::fill_n(surface->Pixels(), width * height, fill);
    return surface;
  }
  HBITMAP Load(const char *name) {
    return static_cast<HBITMAP>(LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, kLoadFlags));
  }
  // The copy the game makes: the whole bitmap to (0, 0) of the surface.
  void CopyInto(IDirectDrawSurface7 *surface, HBITMAP bitmap, int width, int height) {
    HDC surfaceDc = nullptr;
    ASSERT_EQ(surface->GetDC(&surfaceDc), DD_OK);
    HDC memory = CreateCompatibleDC(surfaceDc);
    SelectObject(memory, bitmap);
    EXPECT_TRUE(BitBlt(surfaceDc, 0, 0, width, height, memory, 0, 0, SRCCOPY));
    surface->ReleaseDC(surfaceDc);
    EXPECT_TRUE(DeleteDC(memory));
  }

  HeadlessHost host;
  TempDir dir;
  IDirectDraw7 *directDraw = nullptr;
  PictureSurfaces surfaces;
  int gdiAtStart = 0;
};

TEST_F(BitmapGdiTest, LoadsAFileAtItsOwnSizeAndCopiesItOneToOne) {
  dir.Write("bmp/pic.bmp", EncodeBmp24(7, 4, Pattern));
  HBITMAP bitmap = Load("bmp\\pic.bmp");
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 4);
  // The file has 24 bits a pixel, the bitmap made from it 16.
  EXPECT_EQ(info.bmBitsPixel, 16);

  // Two columns and one row larger than the picture, so the fill value shows whether anything
  // beyond 7 by 4 was written.
  IDirectDrawSurface7 *surface = Surface(9, 5, 0x5555);
  CopyInto(surface, bitmap, 7, 4);
  EXPECT_TRUE(DeleteObject(bitmap));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x)
      ASSERT_EQ(surface->Pixels()[y * 9 + x], x < 7 && y < 4 ? Rgb565(Pattern(x, y)) : 0x5555)
          << x << "," << y;
}

TEST_F(BitmapGdiTest, CopyIsClippedToTheSurfaceAndTheBitmap) {
  dir.Write("bmp/pic.bmp", EncodeBmp24(6, 6, Pattern));
  HBITMAP bitmap = Load("bmp\\pic.bmp");
  ASSERT_NE(bitmap, nullptr);
  IDirectDrawSurface7 *surface = Surface(4, 4, 0x5555);
  HDC surfaceDc = nullptr;
  ASSERT_EQ(surface->GetDC(&surfaceDc), DD_OK);
  HDC memory = CreateCompatibleDC(surfaceDc);
  SelectObject(memory, bitmap);
  // Two pixels left of the surface and reaching past the bitmap's right edge.
  EXPECT_TRUE(BitBlt(surfaceDc, -2, 1, 10, 10, memory, 3, 0, SRCCOPY));
  surface->ReleaseDC(surfaceDc);
  DeleteDC(memory);
  DeleteObject(bitmap);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Target column x takes source column x + 5 (3 + 2), and the bitmap ends at column 5, so
      // only column 0 gets pixels. Row 0 lies above the copy; rows 1 to 3 take source rows 0 to 2.
      const bool copied = y >= 1 && x < 1;
      ASSERT_EQ(surface->Pixels()[y * 4 + x], copied ? Rgb565(Pattern(x + 5, y - 1)) : 0x5555)
          << x << "," << y;
    }
}

TEST_F(BitmapGdiTest, MissingOrBrokenFilesGiveNoBitmap) {
  // Three 24-bit pixels are padded to 12 bytes a row, so after the usual 54 bytes of headers a cut
  // at 60 leaves half of one row.
  dir.Write("bmp/cut.bmp", EncodeBmp24(3, 3, Pattern).substr(0, 60));
  EXPECT_EQ(Load("bmp\\missing.bmp"), nullptr);
  EXPECT_EQ(Load("bmp\\cut.bmp"), nullptr);
  EXPECT_EQ(Load("bmp"), nullptr);
}

TEST_F(BitmapGdiTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
  GdiObject first(GdiObject::Kind::Font);
  GdiObject second(GdiObject::Kind::Font);
  GdiObject brush(GdiObject::Kind::Brush);
  IDirectDrawSurface7 *surface = Surface(2, 2, 0);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(SelectObject(dc, &first), nullptr);
  EXPECT_EQ(SelectObject(dc, &second), &first);
  EXPECT_EQ(dc->font, &second);
  // A brush has a place of its own in the context: none was there before, and the font stays
  // selected.
  EXPECT_EQ(SelectObject(dc, &brush), nullptr);
  EXPECT_EQ(dc->font, &second);
  surface->ReleaseDC(dc);
}

TEST_F(BitmapGdiTest, DeletingASelectedBitmapLeavesTheContextWithout) {
  dir.Write("bmp/pic.bmp", EncodeBmp24(2, 2, Pattern));
  HBITMAP bitmap = Load("bmp\\pic.bmp");
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(memory->bitmap, nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  IDirectDrawSurface7 *surface = Surface(2, 2, 0);
  HDC surfaceDc = nullptr;
  ASSERT_EQ(surface->GetDC(&surfaceDc), DD_OK);
  EXPECT_FALSE(BitBlt(surfaceDc, 0, 0, 2, 2, memory, 0, 0, SRCCOPY));
  surface->ReleaseDC(surfaceDc);
  DeleteDC(memory);
}

TEST_F(BitmapGdiTest, StockObjectsAreNeverDeleted) {
  HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
  // Success is reported although the object lives on: the next call hands out the same pointer.
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), brush);
  EXPECT_EQ(brush->kind, GdiObject::Kind::Brush);
  EXPECT_EQ(LiveGdiObjects(), gdiAtStart);
}

} // namespace
