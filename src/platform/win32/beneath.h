// Opening a story's files beneath its folder's descriptor, no symbolic link followed on
// the way: a folder swapped for a link at any moment reads and writes nothing outside.
#pragma once

#include <string>
#include <sys/types.h>

// `relative` opened beneath the folder `directory` (a descriptor) with `flags`, as
// openat does; -1 with errno set otherwise: ELOOP for a symbolic link on the way,
// EXDEV for a name that climbs out. `relative` is slash-separated, "." for the folder.
int OpenBeneath(int directory, const std::string &relative, int flags, mode_t mode = 0);

// The same, one component at a time: what OpenBeneath falls back on where openat2 is
// missing (before Linux 5.6, or kept out by a sandbox).
int OpenByComponents(int directory, const std::string &relative, int flags, mode_t mode = 0);

// A descriptor of the same file, opened for reading without waiting (the file was
// opened with O_PATH and its type checked: a FIFO is never opened for reading).
int ReopenForReading(int pathDescriptor);
