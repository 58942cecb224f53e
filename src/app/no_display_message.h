// What the player says when no display opens: the display it was given, so that the
// person can tell a wrong DISPLAY from none at all.
#pragma once

#include <string>

// x11 and wayland: the values of DISPLAY and WAYLAND_DISPLAY (null or empty when unset);
// reason: what SDL said.
std::string NoDisplayMessage(const char *x11, const char *wayland, const std::string &reason);
