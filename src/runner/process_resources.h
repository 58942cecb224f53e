// What the process holds, for the runner's `resources` line.
#pragma once

#include <cstdint>

// File descriptors open in this process.
int OpenDescriptorCount();
// Resident memory in KiB (VmRSS); 0 when it cannot be read.
int64_t ResidentKiB();
