// A half-width space inside a page's text ends the text field, and the rest of the text
// becomes the background's name: the report on that name says why.
#pragma once

#include <string>

// True when a background's name reads as the rest of a text: no folder, no extension.
bool LooksLikeTextRest(const std::string &name);

inline constexpr const char *spaceHint =
    "; a half-width space ends a field, so the text before it may have ended early: inside a "
    "text use the full-width space \"　\"";
