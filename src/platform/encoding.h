// Shift-JIS (CP932) at the edges: whatever a person reads on a terminal, in JSON or on
// a file system is UTF-8.
#pragma once

#include <optional>
#include <string>

// Nothing when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(const std::string &cp932);
// Invalid sequences become U+FFFD: for logs and JSON.
std::string Cp932ToUtf8Lossy(const std::string &cp932);
// Nothing when the text has a character CP932 cannot hold.
std::optional<std::string> Utf8ToCp932(const std::string &utf8);
// The code points of valid UTF-8 (shortest forms, no surrogates); nothing for anything
// else.
std::optional<std::u32string> Utf8ToCodePoints(const std::string &utf8);
// Code points of a CP932 string, for drawing; an invalid byte becomes U+FFFD.
std::u32string Cp932ToCodePoints(const std::string &cp932);
