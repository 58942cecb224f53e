/*
 * Swaps libasound's error handler for one that prints nothing, then restores the default one.
 */
#include "platform/sdl/alsa_quiet.h"

#include <alsa/asoundlib.h>

namespace {

void DropLine(const char *, int, const char *, int, const char *, ...) {}

} // namespace

QuietAlsa::QuietAlsa() {
  snd_lib_error_set_handler(DropLine);
}

QuietAlsa::~QuietAlsa() {
  snd_lib_error_set_handler(nullptr);
}
