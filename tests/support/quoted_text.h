// Texts and bytes in a test's listing: one line, in quotes, so that a parameter reads as
// the case it stands for.
#pragma once

#include <string>
#include <string_view>

// UTF-8 stands as it is; line breaks, quotes, backslashes and every other byte are
// escaped as in C (`\n`, `\"`, `\\`, `\x81`).
std::string QuotedText(std::string_view bytes);
