/*
 * Counts references to platform objects and keeps a set of those alive, which the constructor
 * enters and the destructor leaves.
 */
#include "platform/objects.h"

#include <unordered_set>

namespace {
std::unordered_set<const PlatformObject *> &LiveObjects() {
  static std::unordered_set<const PlatformObject *> live;
  return live;
}
} // namespace

PlatformObject::PlatformObject() {
  LiveObjects().insert(this);
}

PlatformObject::~PlatformObject() {
  LiveObjects().erase(this);
}

ULONG PlatformObject::AddRef() {
  return ++references_;
}

ULONG PlatformObject::Release() {
  if (--references_ > 0)
    return references_;
  // The object is gone after this, so the count is returned as a plain 0.
  delete this;
  return 0;
}

int LivePlatformObjects() {
  return static_cast<int>(LiveObjects().size());
}
