// Reference-counted platform objects and the count of those alive, so that tests can
// show that every object is released exactly once.
#pragma once

#include "platform/win_types.h"

class PlatformObject {
public:
  PlatformObject();
  PlatformObject(const PlatformObject &) = delete;
  PlatformObject &operator=(const PlatformObject &) = delete;

  // Called by the game's release routines, once per object. Returns the references
  // left; the object is gone when that is 0. (A second release of a gone object is the
  // caller's fault: the sanitizer build of the tests reports it.)
  ULONG Release();
  ULONG AddRef();

protected:
  virtual ~PlatformObject();

private:
  ULONG references_ = 1;
};

// Called by the game's release routines: releases the object, if there is one, and
// forgets it.
template <typename Object> void ReleaseAndForget(Object *&object) {
  if (object)
    object->Release();
  object = nullptr;
}

// Called by tests: objects created and not yet released.
int LivePlatformObjects();
