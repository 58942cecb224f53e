// Text from a story shown to a person: its control characters written out, so that none
// reaches a terminal or a file format raw (an escape sequence in a name could hide the
// rest of a report).
#pragma once

#include <string>
#include <string_view>

// UTF-8 in; bytes 0x00 to 0x1F and 0x7F become `\x1b`, U+0080 to U+009F `\u009b`.
std::string EscapeControls(std::string_view utf8);
