// UTF-16, the wide characters of MultiByteToWideChar and the music loader's names.
#pragma once

#include <optional>
#include <string>

#include "platform/win_types.h"

// Called by MultiByteToWideChar: code points as UTF-16 units.
std::u16string CodePointsToUtf16(const std::u32string &points);
// Called by the loader: a zero-terminated UTF-16 text; nothing when it holds an
// unpaired surrogate.
std::optional<std::string> WideToUtf8(const WCHAR *wide);
