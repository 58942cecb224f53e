// Entry, the main window and the message loop.
#pragma once

#include "platform/win_types.h"

// The program: start-up, the message loop, shutdown. Returns the exit code.
int WinMain(HINSTANCE instance, HINSTANCE previous, char *commandLine, int showCommand);
// The window procedure of class "win32A".
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int CreateMainWindow(HINSTANCE instance, int showCommand);
// Releases every platform object that exists, in the fixed order, then COM.
int ReleaseAll();
