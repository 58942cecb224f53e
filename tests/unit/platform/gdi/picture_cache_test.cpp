/*
 * Checks that pictures loaded more than once share one set of decoded pixels without a load ever
 * showing stale or altered ones. The fixture tests go the game's way, from a BMP on disk through
 * LoadImageA and BitBlt to a surface, and compare pixel addresses to see sharing and pixel values
 * to see content. The PictureCacheBound tests drive a small cache directly, where the lifetime of
 * the shared pixel pointer decides what is held elsewhere and what is idle and counts against the
 * bound.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ddraw.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/picture_cache.h"
#include "platform/headless/headless_host.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"
#include "support/surface_descs.h"
#include "support/temp_dir.h"

namespace {

// Diagonal green stripes over a few other shades. Moving the picture by one column changes its
// first pixel: (0, 0) is green, while (1, 0) is 0x102030.
uint32_t Stripes(int x, int y) {
  return (x + 2 * y) % 3 == 0 ? 0x00FF00u : 0x102030u * static_cast<uint32_t>(x % 5);
}

// Reads through View, since asking the surface for Pixels() counts as a write and would end the
// sharing under test. The result is a copy, so it can be compared after later writes.
std::vector<uint16_t> Pixels(IDirectDrawSurface7 *surface) {
  const PixelView view = surface->View();
  return {view.pixels, view.pixels + static_cast<ptrdiff_t>(view.width) * view.height};
}

class PictureCacheTest : public testing::Test {
protected:
  void SetUp() override {
    InstallHost(&host);
    // Records each file open the host is told of, in order, with whether the file was found.
    host.onOpen = [this](const std::string &name, bool found) { opens.emplace_back(name, found); };
    SetGameDirectory(dir.path());
    void *object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    directDraw = static_cast<IDirectDraw7 *>(object);
  }
  void TearDown() override {
    surfaces.ReleaseAll();
    directDraw->Release();
  }
  // When the file claims to have been modified, relative to now. A picture is only kept when that
  // time is past, so the tests that expect sharing use AMinuteAgo.
  enum class Written { AMinuteAgo, JustNow, InAMinute };
  void WritePicture(const std::string &name, int width, int height, const RgbAt &rgb,
                    Written when = Written::AMinuteAgo) {
    const std::string path = dir.path() + "/" + name;
    dir.Write(name, EncodeBmp24(width, height, rgb));
    if (when == Written::JustNow)
      return;
    // Set after the file is written, because writing gives it a new time. The first entry is the
    // access time, the second the modification time.
    timespec times[2]{};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += when == Written::AMinuteAgo ? -60 : 60;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  HBITMAP Load(const char *name) {
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  }
  // The surface belongs to the fixture, which releases it in TearDown; tests do not release it
  // themselves.
  IDirectDrawSurface7 *Blank(int width, int height) {
    return surfaces.Make(directDraw, width, height);
  }
  // What the game does with every picture file: a surface of the bitmap's size, and the
  // whole bitmap copied into it.
  IDirectDrawSurface7 *LoadSurface(const char *name) {
    HBITMAP bitmap = Load(name);
    // An ASSERT needs a function returning void, so a failed load is reported here and then handed
    // on as null.
    EXPECT_NE(bitmap, nullptr);
    if (!bitmap)
      return nullptr;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    IDirectDrawSurface7 *surface = Blank(info.bmWidth, info.bmHeight);
    HDC surfaceDc = nullptr;
    EXPECT_EQ(surface->GetDC(&surfaceDc), DD_OK);
    HDC memory = CreateCompatibleDC(surfaceDc);
    SelectObject(memory, bitmap);
    EXPECT_TRUE(BitBlt(surfaceDc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY));
    surface->ReleaseDC(surfaceDc);
    DeleteDC(memory);
    // From here on only the surface can hold the picture's pixels for the test; the bitmap no
    // longer does.
    DeleteObject(bitmap);
    return surface;
  }

  HeadlessHost host;
  TempDir dir;
  IDirectDraw7 *directDraw = nullptr;
  PictureSurfaces surfaces;
  std::vector<std::pair<std::string, bool>> opens;
};

TEST_F(PictureCacheTest, PictureLoadedAgainSharesItsPixelsAndIsStillAnOpen) {
  WritePicture("a.bmp", 9, 4, Stripes);
  HBITMAP first = Load("a.bmp");
  HBITMAP second = Load("a.bmp");
  ASSERT_TRUE(first && second);
  // Compares the shared pointers, not the colours: both bitmaps must have the very same pixels.
  EXPECT_EQ(static_cast<BitmapObject *>(first)->pixels,
            static_cast<BitmapObject *>(second)->pixels);
  EXPECT_EQ(static_cast<BitmapObject *>(second)->pixels->at(0), Rgb565(Stripes(0, 0)));
  DeleteObject(first);
  DeleteObject(second);
  // The second load needs no decoding, yet the host still has to hear of it as an open.
  EXPECT_EQ(opens, (std::vector<std::pair<std::string, bool>>{{"a.bmp", true}, {"a.bmp", true}}));
  IDirectDrawSurface7 *one = LoadSurface("a.bmp");
  IDirectDrawSurface7 *other = LoadSurface("a.bmp");
  // Copying a whole bitmap to a surface of its size keeps the sharing, so both surfaces show one
  // address.
  EXPECT_EQ(one->View().pixels, other->View().pixels);
}

// Every way of writing into a surface makes its pixels its own: the picture's other
// surfaces and its next load still show the file.
struct Writer {
  const char *name;
  std::function<void(IDirectDrawSurface7 *)> write;
  friend void PrintTo(const Writer &writer, std::ostream *out) { *out << writer.name; }
};

class SurfaceWriters : public PictureCacheTest, public testing::WithParamInterface<Writer> {};

TEST_P(SurfaceWriters, WriteLeavesOthersAsTheyWere) {
  WritePicture("a.bmp", 40, 30, Stripes);
  IDirectDrawSurface7 *written = LoadSurface("a.bmp");
  IDirectDrawSurface7 *other = LoadSurface("a.bmp");
  // Taken from the other surface before the write, as the measure for all three checks below.
  const std::vector<uint16_t> picture = Pixels(other);
  GetParam().write(written);
  // Makes sure the writer changed something; otherwise the checks after it would prove nothing.
  EXPECT_NE(Pixels(written), picture);
  EXPECT_EQ(Pixels(other), picture);
  EXPECT_EQ(Pixels(LoadSurface("a.bmp")), picture);
}

TEST_F(PictureCacheTest, BlankSurfacesStayBlankWhenAnotherIsWritten) {
  IDirectDrawSurface7 *written = Blank(40, 30);
  IDirectDrawSurface7 *other = Blank(20, 10);
  written->Pixels()[3] = 0xBEEF;
  EXPECT_EQ(written->View().pixels[3], 0xBEEF);
  EXPECT_EQ(Pixels(other), std::vector<uint16_t>(20 * 10, 0));
  // A surface made after the write has to be blank too, not just the one that existed before it.
  EXPECT_EQ(Pixels(Blank(40, 30)), std::vector<uint16_t>(40 * 30, 0));
  EXPECT_EQ(Pixels(Blank(4100, 4100)), std::vector<uint16_t>(4100 * 4100, 0));
}

void DrawText(IDirectDrawSurface7 *surface) {
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  HFONT font = CreateFontA(25, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                           Sjis("ＭＳ　Ｐゴシック").c_str());
  HGDIOBJ before = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, 0x0000FF);
  // TextOutA takes a length in bytes, and this one character is two bytes in Shift-JIS.
  const std::string text = Sjis("■");
  TextOutA(dc, 2, 2, text.data(), static_cast<int>(text.size()));
  // The font is taken out of the context before it is deleted.
  SelectObject(dc, before);
  DeleteObject(font);
  surface->ReleaseDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, SurfaceWriters,
    testing::Values(Writer{"Lock",
                           [](IDirectDrawSurface7 *surface) {
                             DDSURFACEDESC2 desc{};
                             ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
                             // XOR with a value other than zero changes the pixel whatever it was,
                             // so the write cannot go unnoticed.
                             static_cast<uint16_t *>(desc.lpSurface)[5] ^= 0x1234;
                             surface->Unlock(nullptr);
                           }},
                    Writer{"BltInto",
                           [](IDirectDrawSurface7 *surface) {
                             // Shrinks the whole surface into a 6 by 4 part of itself, so source
                             // and target are the same pixels.
                             RECT part{3, 3, 9, 7};
                             ASSERT_EQ(surface->Blt(&part, surface, nullptr, DDBLT_WAIT, nullptr),
                                       DD_OK);
                           }},
                    Writer{"TextOut", DrawText},
                    Writer{"Pixels",
                           [](IDirectDrawSurface7 *surface) { surface->Pixels()[7] ^= 0x0F0F; }}),
    [](const testing::TestParamInfo<Writer> &info) { return std::string(info.param.name); });

// Rewritten at once, as a tool making pictures would: within a tick of the file clock.
TEST_F(PictureCacheTest, RewrittenFileIsDecodedAnew) {
  WritePicture("a.bmp", 9, 4, Stripes);
  const std::vector<uint16_t> before = Pixels(LoadSurface("a.bmp"));
  // Same name and same size in bytes as before, so only the time can tell the two files apart.
  WritePicture(
      "a.bmp", 9, 4, [](int x, int y) { return Stripes(x + 1, y); }, Written::JustNow);
  const std::vector<uint16_t> sameSize = Pixels(LoadSurface("a.bmp"));
  EXPECT_NE(sameSize, before);
  EXPECT_EQ(sameSize[0], Rgb565(Stripes(1, 0)));
  // Again the same size, and perhaps the same time as the write before it: the picture loaded in
  // between must not be the answer.
  WritePicture("a.bmp", 9, 4, Stripes, Written::JustNow);
  EXPECT_EQ(Pixels(LoadSurface("a.bmp")), before);
  WritePicture("a.bmp", 5, 4, Stripes);
  EXPECT_EQ(LoadSurface("a.bmp")->Width(), 5);
  ASSERT_EQ(std::remove((dir.path() + "/a.bmp").c_str()), 0);
  // A picture loaded earlier must not stand in for a file that is gone.
  EXPECT_EQ(Load("a.bmp"), nullptr);
}

// A file whose time is not yet past could be written again without a new time: it is
// not kept.
TEST_F(PictureCacheTest, FileTimedAfterTheLoadIsDecodedAtEveryLoad) {
  WritePicture("a.bmp", 9, 4, Stripes, Written::InAMinute);
  IDirectDrawSurface7 *one = LoadSurface("a.bmp");
  IDirectDrawSurface7 *other = LoadSurface("a.bmp");
  // Both surfaces are alive here, so different addresses mean that the file was decoded twice.
  EXPECT_NE(one->View().pixels, other->View().pixels);
  EXPECT_EQ(Pixels(one), Pixels(other));
}

// Red and Blue fill a picture with one colour, so its first pixel tells which file was read.
uint32_t Red(int, int) {
  return 0xFF0000;
}
uint32_t Blue(int, int) {
  return 0x0000FF;
}

// Larger than the run's bound: a surface loaded while another holds the picture shares
// it, as each record of a skip over one picture does.
TEST_F(PictureCacheTest, PictureLargerThanTheBoundIsSharedWhileASurfaceHoldsIt) {
  WritePicture("big.bmp", 1500, 1500, Stripes);
  IDirectDrawSurface7 *held = LoadSurface("big.bmp");
  IDirectDrawSurface7 *next = LoadSurface("big.bmp");
  EXPECT_EQ(held->View().pixels, next->View().pixels);
  // Index 1501 is column 1 of row 1 in a picture 1500 wide.
  EXPECT_EQ(Pixels(next)[1501], Rgb565(Stripes(1, 1)));
  // Both surfaces still hold the picture, so none of its 4,500,000 bytes count as idle.
  EXPECT_EQ(Pictures().IdleBytes(), 0u);
}

// A name is looked up again as the files on disk stand at each load: a spelling that
// differs in case gives way to an exact one that appears, an exact one that goes gives
// way to another spelling, and a new game directory has files of its own.
TEST_F(PictureCacheTest, NameFindsTheFileThatIsThereNow) {
  auto colourOf = [this](const char *name) {
    HBITMAP bitmap = Load(name);
    // Read before the bitmap is deleted; 0 stands for a failed load and matches neither colour.
    const uint16_t first = bitmap ? static_cast<BitmapObject *>(bitmap)->pixels->at(0) : 0;
    DeleteObject(bitmap);
    return first;
  };
  WritePicture("bmp/Other.bmp", 3, 2, Red);
  EXPECT_EQ(colourOf("BMP\\other.bmp"), Rgb565(0xFF0000));
  // Now both spellings exist, in two directories that differ only in case, and the exact one has
  // to win.
  WritePicture("BMP/other.bmp", 3, 2, Blue);
  EXPECT_EQ(colourOf("BMP\\other.bmp"), Rgb565(0x0000FF));

  WritePicture("bmp/a.bmp", 3, 2, Red);
  EXPECT_EQ(colourOf("bmp\\a.bmp"), Rgb565(0xFF0000));
  ASSERT_EQ(std::remove((dir.path() + "/bmp/a.bmp").c_str()), 0);
  WritePicture("bmp/A.bmp", 3, 2, Blue);
  EXPECT_EQ(colourOf("bmp\\a.bmp"), Rgb565(0x0000FF));

  TempDir elsewhere;
  elsewhere.Write("bmp/a.bmp", EncodeBmp24(3, 2, Red));
  SetGameDirectory(elsewhere.path());
  EXPECT_EQ(colourOf("bmp\\a.bmp"), Rgb565(0xFF0000));
  // Set back before the other directory goes out of scope.
  SetGameDirectory(dir.path());
}

// One row of equal pixels at two bytes each, so 100 pixels cost 200 bytes. The cache tells whether
// a picture is in use by who else shares this pointer.
Picture Solid(int pixels, uint16_t value) {
  return {pixels, 1, std::make_shared<const std::vector<uint16_t>>(pixels, value)};
}

// Kept at each load (the picture being loaded is held by its loader then): idle pictures
// loaded once go, those loaded again stay within the bound, least recently used first.
TEST(PictureCacheBound, IdlePicturesStayOnlyOnceLoadedAgainAndWithinTheBound) {
  const FileStamp stamp{1, 2, 3, 4, 5, 6, 7};
  // Room for exactly two pictures of 100 pixels, 400 bytes.
  PictureCache cache(2 * 100 * sizeof(uint16_t));
  for (const char *path : {"a", "b", "c"})
    cache.Keep(path, stamp, Solid(100, 1));
  for (const char *path : {"a", "b", "c"})
    EXPECT_FALSE(cache.Find(path, stamp)) << path << " was loaded once and let go";
  // The second round makes a, b and c pictures loaded again, at 200 bytes each: 600 is over the
  // bound, so a goes. This is the first load of d, so it pushes nothing out.
  for (const char *path : {"a", "b", "c", "d"})
    cache.Keep(path, stamp, Solid(100, 2));
  EXPECT_FALSE(cache.Find("a", stamp)) << "the least recently used";
  EXPECT_TRUE(cache.Find("b", stamp));
  EXPECT_EQ(cache.Find("c", stamp)->pixels->at(0), 2);
  EXPECT_EQ(cache.IdleBytes(), 2 * 100 * sizeof(uint16_t));
  // 201 pixels are 402 bytes, two more than the whole bound.
  cache.Keep("huge", stamp, Solid(201, 5));
  EXPECT_FALSE(cache.Find("huge", stamp));
}

// A picture a surface or bitmap still holds costs the cache nothing: it stays however
// many come after it, and found again meanwhile it stays once let go.
TEST(PictureCacheBound, PicturesHeldElsewhereStay) {
  const FileStamp stamp{1, 2, 3, 4, 5, 6, 7};
  PictureCache cache(2 * 100 * sizeof(uint16_t));
  std::optional<Picture> held = Solid(100, 1);
  cache.Keep("held", stamp, *held);
  for (const char *path : {"a", "b", "c", "d"})
    cache.Keep(path, stamp, Solid(100, 2));
  EXPECT_FALSE(cache.Find("a", stamp));
  // This lookup counts as loading the picture again, so it has to come before the pointer is let
  // go.
  EXPECT_TRUE(cache.Find("held", stamp));
  held.reset();
  for (const char *path : {"e", "f", "g"})
    cache.Keep(path, stamp, Solid(100, 3));
  EXPECT_TRUE(cache.Find("held", stamp));
  EXPECT_FALSE(cache.Find("f", stamp));
}

// Larger than the bound: found while held elsewhere, never kept alive by the cache.
TEST(PictureCacheBound, PictureLargerThanTheBoundIsFoundOnlyWhileHeldElsewhere) {
  const FileStamp stamp{1, 2, 3, 4, 5, 6, 7};
  PictureCache cache(2 * 100 * sizeof(uint16_t));
  std::optional<Picture> held = Solid(201, 5);
  cache.Keep("huge", stamp, *held);
  EXPECT_EQ(cache.IdleBytes(), 0u);
  // The picture returned by Find is gone at the end of this line, so held is the only outside
  // owner again.
  EXPECT_EQ(cache.Find("huge", stamp)->pixels, held->pixels);
  // Watches the pixels without owning them, to show that the cache does not keep them alive
  // either.
  const std::weak_ptr<const std::vector<uint16_t>> pixels = held->pixels;
  held.reset();
  EXPECT_TRUE(pixels.expired());
  EXPECT_FALSE(cache.Find("huge", stamp));

  held = Solid(201, 6);
  cache.Keep("huge", stamp, *held);
  // The picture is still held here, so only the changed size in the stamp can cause the miss.
  FileStamp touched = stamp;
  touched.size += 1;
  EXPECT_FALSE(cache.Find("huge", touched));
  cache.Keep("huge", stamp, Solid(100, 7));
  EXPECT_EQ(cache.Find("huge", stamp)->pixels->at(0), 7) << "a smaller picture replaces it";
}

TEST(PictureCacheBound, ADifferentStampIsNotAHit) {
  const FileStamp stamp{1, 2, 3, 4, 5, 6, 7};
  PictureCache cache(1000);
  cache.Keep("a", stamp, Solid(10, 1));
  FileStamp touched = stamp;
  // Only the nanoseconds differ, as for a file written twice within one second.
  touched.modifiedNanoseconds += 1;
  EXPECT_FALSE(cache.Find("a", touched));
  EXPECT_FALSE(cache.Find("a", stamp));
  EXPECT_EQ(cache.IdleBytes(), 0u);
}

} // namespace
