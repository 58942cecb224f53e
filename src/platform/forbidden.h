// Forced into every file of the game: the C library's own ways to files, the clock, the
// environment, other programs and the end of the process are compile errors there. The
// game reaches them through the layer (OpenGameFile, timeGetTime, PostQuitMessage); the
// formatted input and output on the streams the layer opened stay the game's own.
#pragma once

// Declared first, so that the names below stand for the calls only.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#define VN_FORBIDDEN(name) name##_is_not_for_game_code_use_the_platform_layer

#define fopen(...) VN_FORBIDDEN(fopen)
#define freopen(...) VN_FORBIDDEN(freopen)
#define fdopen(...) VN_FORBIDDEN(fdopen)
#define popen(...) VN_FORBIDDEN(popen)
#define tmpfile(...) VN_FORBIDDEN(tmpfile)
#define tmpnam(...) VN_FORBIDDEN(tmpnam)
#define time(...) VN_FORBIDDEN(time)
#define clock(...) VN_FORBIDDEN(clock)
#define timespec_get(...) VN_FORBIDDEN(timespec_get)
#define getenv(...) VN_FORBIDDEN(getenv)
#define secure_getenv(...) VN_FORBIDDEN(secure_getenv)
#define system(...) VN_FORBIDDEN(system)
#define exit(...) VN_FORBIDDEN(exit)
#define _Exit(...) VN_FORBIDDEN(_Exit)
#define quick_exit(...) VN_FORBIDDEN(quick_exit)
#define rand(...) VN_FORBIDDEN(rand)
#define srand(...) VN_FORBIDDEN(srand)
