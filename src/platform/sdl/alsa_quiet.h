// libasound prints its own lines on standard error when a device cannot be opened (a
// machine without a sound card prints eight); the player says it once, in its own words.
#pragma once

// While one lives, libasound's error lines are dropped.
class QuietAlsa {
public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa &) = delete;
  QuietAlsa &operator=(const QuietAlsa &) = delete;
};
