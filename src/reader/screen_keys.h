// What the reader's inputs mean on the settings screen: the arrows, the wheel and the
// d-pad move the focus and the value, Enter, Space, A and a click step the value on,
// Escape, the right button, B and Start close it.
#pragma once

#include <optional>

#include "reader/reader.h"
#include "reader/settings_screen.h"

std::optional<ScreenKey> ScreenKeyFor(ReaderInput input);
