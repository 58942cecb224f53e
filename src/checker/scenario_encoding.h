// Scenario files saved in the wrong encoding: an editor on Linux saves UTF-8 unless told
// otherwise, and the game, which reads Shift-JIS, then shows no legible text.
#pragma once

#include <string_view>

enum class ScenarioEncoding {
  ShiftJis,      // or plain ASCII
  Utf8,          // UTF-8 beyond ASCII, and not Shift-JIS
  Utf8OrShiftJis // reads as either: short texts can
};

ScenarioEncoding DetectScenarioEncoding(std::string_view bytes);

// What to run to convert a UTF-8 file.
inline constexpr const char *utf8Fix = "convert it with: iconv -f UTF-8 -t CP932";
