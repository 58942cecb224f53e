// Windows bitmap files decoded into pictures in the display's 565 format.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/gdi/objects.h"
#include "platform/gdi/picture_cache.h"

// The largest picture file read: the pixels of the largest picture decoded (64 MB at four
// bytes a pixel) with every header, palette and mask a file may add.
inline constexpr size_t kMaxPictureFileBytes = (64 << 20) + (64 << 10);

// Called by LoadImageA: the picture of a .bmp file's bytes; nothing when they do not
// decode, claim an absurd size (over 64 MB decoded), or use colours outside their palette.
std::optional<Picture> DecodePicture(std::string_view bytes);
// The bitmap object of a picture; null for none.
BitmapObject *NewBitmap(std::optional<Picture> picture);
// Called by the checker and the fuzz targets: the bitmap of a file's bytes, or null.
BitmapObject *DecodeBitmapFile(std::string_view bytes);
