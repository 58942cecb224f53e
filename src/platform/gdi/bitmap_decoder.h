// Windows bitmap files decoded into device-dependent bitmaps in the display's 565 format.
#pragma once

#include <string_view>

#include "platform/gdi/objects.h"

// The bitmap of a .bmp file's bytes; null when they do not decode, claim an absurd size, or
// use colours outside their palette.
BitmapObject *DecodeBitmapFile(std::string_view bytes);
