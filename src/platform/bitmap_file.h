// Windows bitmap files decoded into device-dependent bitmaps in the display's 565 format.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/gdi_objects.h"

// The largest picture file read: the pixels of the largest picture decoded (64 MB at four
// bytes a pixel) with every header, palette and mask a file may add.
inline constexpr size_t maxPictureFileBytes = (64 << 20) + (64 << 10);

// The bitmap of a .bmp file's bytes; null when they do not decode, claim an absurd size (over 64 MB
// decoded), or use colours outside their palette.
BitmapObject *DecodeBitmapFile(std::string_view bytes);
