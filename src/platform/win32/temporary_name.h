// The names of the temporary files that replace a file whole: "save.txt.tmp-AbC123".
// A run that was killed leaves them, and the next one knows them by their shape.
#pragma once

#include <cstddef>
#include <string>

inline constexpr const char kTemporaryInfix[] = ".tmp-";
inline constexpr size_t kTemporarySuffixLength = 6;

// A fresh name of that shape for `target`.
std::string TemporaryName(const std::string &target);
