// Windows bitmap files decoded into pictures in the display's 565 format.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gdi/objects.h"
#include "platform/gdi/picture_cache.h"

// Called by LoadImageA: the picture of a .bmp file's bytes; nothing when they do not
// decode, claim an absurd size, or use colours outside their palette.
std::optional<Picture> DecodePicture(std::string_view bytes);
// The bitmap object of a picture; null for none.
BitmapObject *NewBitmap(std::optional<Picture> picture);
// Called by the checker and the fuzz targets: the bitmap of a file's bytes, or null.
BitmapObject *DecodeBitmapFile(std::string_view bytes);
