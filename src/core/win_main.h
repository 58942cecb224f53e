// Entry, the main window and the message loop.
#pragma once

#include "platform/win_types.h"

// Called by the desktop and the headless mains: start-up, the message loop, shutdown.
// Returns the exit code: 0, or the quit message's.
int WinMain(HINSTANCE instance, HINSTANCE previous, char *commandLine, int showCommand);
// The window procedure of class "win32A", reached through DispatchMessageA: the pointer,
// activation, the clicks and WM_DESTROY. 0 for those, DefWindowProcA's result for the rest.
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Called by WinMain once COM is up: registers the class and shows the pop-up window. 1 when
// it is shown, 0 when the class or the window could not be made.
int CreateMainWindow(HINSTANCE instance, int showCommand);
// Called by WinMain at exit, and when start-up fails once COM is up: releases every platform
// object that exists, in the fixed order, then COM. Always 1, unused.
int ReleaseAll();
