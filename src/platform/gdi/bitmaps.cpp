// LoadImageA and BitBlt: game files loaded as bitmaps, and bitmaps copied onto surfaces.
#include <algorithm>
#include <cstring>

#include "platform/ddraw.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/gdi/bitmap_decoder.h"
#include "platform/gdi/picture_cache.h"
#include "platform/host.h"
#include "platform/win32/exact_names.h"
#include "platform/win32/file_stamp.h"

namespace {

// Where a game name is now, with its stamp, and the name as the host is told of it.
struct Located {
  std::string path;
  std::optional<StampReading> stamp; // none when there is no regular file
  std::string utf8;
};

std::optional<Located> Locate(const char *name) {
  static ExactNames exactNames;
  if (const ExactNames::Found *found = exactNames.Find(name))
    if (std::optional<StampReading> stamp = StampOf(found->path))
      return Located{found->path, stamp, found->utf8};
  const std::optional<std::string> path = MapGamePath(name);
  if (!path)
    return std::nullopt;
  exactNames.Note(name, *path);
  return Located{*path, StampOf(*path), Cp932ToUtf8Lossy(name)};
}

// The picture of a game file: the one kept from an earlier load while the file is
// unchanged, else read, decoded and kept.
std::optional<Picture> LoadPicture(const char *name) {
  const std::optional<Located> located = Locate(name);
  const std::optional<StampReading> stamp = located ? located->stamp : std::nullopt;
  if (stamp) {
    if (std::optional<Picture> kept = Pictures().Find(located->path, stamp->stamp)) {
      CurrentHost().OnFileOpen(located->utf8.c_str(), true);
      return kept;
    }
  }
  // Stamped before reading: a file rewritten meanwhile is kept under its old stamp and
  // so read again next time.
  const std::optional<std::string> bytes = ReadGameFile(name, kMaxPictureFileBytes);
  std::optional<Picture> picture = bytes ? DecodePicture(*bytes) : std::nullopt;
  if (picture && stamp && stamp->reliable)
    Pictures().Keep(located->path, stamp->stamp, *picture);
  return picture;
}

} // namespace

HANDLE LoadImageA(HINSTANCE /*instance*/, const char *name, UINT type, int /*width*/,
                  int /*height*/, UINT flags) {
  if (!name || type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0)
    return nullptr;
  return static_cast<HGDIOBJ>(NewBitmap(LoadPicture(name)));
}

namespace {

// One axis of a copy: moves the start and shortens the length so that both the
// destination and the source span stay inside their sizes.
bool ClipSpan(int &dest, int &source, int &length, int destSize, int sourceSize) {
  if (dest < 0) {
    source -= dest;
    length += dest;
    dest = 0;
  }
  if (source < 0) {
    dest -= source;
    length += source;
    source = 0;
  }
  length = std::min({length, destSize - dest, sourceSize - source});
  return length > 0;
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  if (rop != SRCCOPY || !dest || !dest->surface || !source || !source->bitmap ||
      source->bitmap->kind != GdiObject::Kind::Bitmap)
    return FALSE;
  const auto &bitmap = static_cast<const BitmapObject &>(*source->bitmap);
  IDirectDrawSurface7 &surface = *dest->surface;
  if (!ClipSpan(x, sourceX, width, surface.Width(), bitmap.width) ||
      !ClipSpan(y, sourceY, height, surface.Height(), bitmap.height))
    return TRUE;
  // The whole of a bitmap of the surface's own size: shared, not copied.
  if (x == 0 && y == 0 && width == surface.Width() && height == surface.Height() &&
      width == bitmap.width && height == bitmap.height) {
    surface.SharePixels(bitmap.pixels);
    return TRUE;
  }
  uint16_t *pixels = surface.Pixels();
  for (int row = 0; row < height; ++row)
    std::memcpy(pixels + static_cast<ptrdiff_t>(y + row) * surface.Width() + x,
                bitmap.pixels->data() + static_cast<ptrdiff_t>(sourceY + row) * bitmap.width +
                    sourceX,
                static_cast<size_t>(width) * sizeof(uint16_t));
  return TRUE;
}
