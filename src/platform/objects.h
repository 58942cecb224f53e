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
  // left; the object is gone when that is 0. A release of an object that is already
  // gone is counted and does nothing.
  ULONG Release();
  ULONG AddRef();

protected:
  virtual ~PlatformObject();

private:
  ULONG references_ = 1;
};

// Called by tests: objects created and not yet released.
int LivePlatformObjects();
// Called by tests: releases of objects that were already gone.
int StrayReleases();
