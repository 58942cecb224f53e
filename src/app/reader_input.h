// SDL's events as the reader's input: which key, button or notch it is.
#pragma once

#include <SDL.h>

#include <optional>

#include "reader/reader.h"

struct ReaderEvent {
  ReaderInput input;
  int key; // the scancode, for a key's release to find its press
};

// Nothing for an event the reader has no word for (window changes, the desktop's own
// keys F11 and F12). Which is which is the desktop's key table (app/desktop_keys.h).
std::optional<ReaderEvent> ReaderEventFor(const SDL_Event &event);
