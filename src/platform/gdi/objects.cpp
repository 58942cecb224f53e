#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Every handle alive, so that a stale or foreign handle is refused instead of followed.
// Only a few live at once (the game makes and deletes a font per glyph): a short list
// costs no allocation for each.
template <typename T> class LiveSet {
public:
  void Add(T *item) { items_.push_back(item); }
  void Remove(T *item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end())
      return;
    *found = items_.back();
    items_.pop_back();
  }
  bool Contains(const T *item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }

private:
  std::vector<T *> items_;
};

LiveSet<const GdiObject> &LiveObjects() {
  static LiveSet<const GdiObject> live;
  return live;
}

LiveSet<DeviceContext> &LiveContexts() {
  static LiveSet<DeviceContext> live;
  return live;
}

bool IsLive(const GdiObject *object) {
  return object && LiveObjects().Contains(object);
}
bool IsLive(DeviceContext *dc) {
  return dc && LiveContexts().Contains(dc);
}

GdiObject *&Slot(DeviceContext &dc, GdiObject::Kind kind) {
  return kind == GdiObject::Kind::Bitmap ? dc.bitmap : dc.font;
}

} // namespace

GdiObject::GdiObject(Kind kind) : kind(kind) {
  LiveObjects().Add(this);
}

GdiObject::~GdiObject() {
  LiveObjects().Remove(this);
}

BitmapObject::BitmapObject(int width, int height,
                           std::shared_ptr<const std::vector<uint16_t>> pixels)
    : GdiObject(Kind::Bitmap), width(width), height(height), pixels(std::move(pixels)) {}

DeviceContext::DeviceContext() {
  LiveContexts().Add(this);
}

DeviceContext::~DeviceContext() {
  LiveContexts().Remove(this);
}

HDC CreateCompatibleDC(HDC /*dc*/) {
  return new DeviceContext;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!IsLive(dc) || !IsLive(object))
    return nullptr;
  const bool bitmapIntoMemory = object->kind == GdiObject::Kind::Bitmap && !dc->surface;
  if (!bitmapIntoMemory && object->kind != GdiObject::Kind::Font)
    return nullptr;
  return std::exchange(Slot(*dc, object->kind), object);
}

BOOL DeleteDC(HDC dc) {
  if (!IsLive(dc) || dc->surface)
    return FALSE;
  delete dc;
  return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!IsLive(object))
    return FALSE;
  if (object->stock)
    return TRUE;
  // A context that still holds the object forgets it, so that it never draws with a
  // deleted one.
  for (DeviceContext *dc : LiveContexts()) {
    if (dc->bitmap == object)
      dc->bitmap = nullptr;
    if (dc->font == object)
      dc->font = nullptr;
  }
  delete object;
  return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void *out) {
  if (!IsLive(object) || object->kind != GdiObject::Kind::Bitmap || !out || size <= 0)
    return 0;
  const auto &bitmap = static_cast<const BitmapObject &>(*object);
  const BITMAP info{0, bitmap.width, bitmap.height, bitmap.width * 2, 1, 16, nullptr};
  const int stored = std::min<int>(size, sizeof info);
  std::memcpy(out, &info, stored);
  return stored;
}

// Stock objects live for the whole run and are not counted.
int LiveGdiObjects() {
  auto &objects = LiveObjects();
  auto owned = std::count_if(objects.begin(), objects.end(),
                             [](const GdiObject *object) { return !object->stock; });
  return static_cast<int>(owned + LiveContexts().size());
}
