#include "platform/objects.h"

#include <unordered_set>

namespace {
std::unordered_set<const PlatformObject *> &LiveObjects() {
  static std::unordered_set<const PlatformObject *> live;
  return live;
}
int strayReleases = 0;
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
  if (!LiveObjects().contains(this)) {
    ++strayReleases;
    return 0;
  }
  if (--references_ > 0)
    return references_;
  delete this;
  return 0;
}

int LivePlatformObjects() {
  return static_cast<int>(LiveObjects().size());
}

int StrayReleases() {
  return strayReleases;
}
