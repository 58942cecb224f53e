// Inside the layer: what a GDI handle or device context holds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi.h"

class IDirectDrawSurface7;
class FontFace;

struct GdiObject {
  enum class Kind { Bitmap, Font, Brush, Icon, Cursor };
  explicit GdiObject(Kind kind);
  virtual ~GdiObject();
  Kind kind;
  bool stock = false; // never deleted
};

// A device-dependent bitmap: already in the display's 565 format, top row first.
struct BitmapObject : GdiObject {
  BitmapObject(int width, int height, std::shared_ptr<const std::vector<uint16_t>> pixels);
  int width;
  int height;
  std::shared_ptr<const std::vector<uint16_t>> pixels;
};

struct FontObject : GdiObject {
  FontObject(FontFace *face, int pixelsPerEm);
  FontFace *face; // owned by the font cache
  int pixelsPerEm;
};

struct DeviceContext {
  DeviceContext();
  ~DeviceContext();
  IDirectDrawSurface7 *surface = nullptr; // null for a memory context
  GdiObject *bitmap = nullptr;            // a memory context's selected bitmap
  GdiObject *font = nullptr;
  int backgroundMode = OPAQUE;
  COLORREF textColor = 0;
};
