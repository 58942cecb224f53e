// The loader's wide-character names, as UTF-8.
#pragma once

#include <optional>
#include <string>

#include "platform/win_types.h"

// Called by the loader: a zero-terminated UTF-16 text; nothing when it holds an
// unpaired surrogate.
std::optional<std::string> WideToUtf8(const WCHAR *wide);
