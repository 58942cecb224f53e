// Window, message, message-box, COM, clock and module operations.
#pragma once

#include "platform/win_types.h"

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_RBUTTONDOWN = 0x0204;

constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

constexpr UINT PM_REMOVE = 1;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr int SW_SHOW = 5;
constexpr int BLACK_BRUSH = 4;
extern const char *const IDC_ARROW;

constexpr WORD LOWORD(uintptr_t value) {
  return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t value) {
  return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char *lpszMenuName;
  const char *lpszClassName;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Called by the app: the instance handed to WinMain.
HINSTANCE ProgramInstance();

// CreateMainWindow: the class, its icon, cursor and brush, the window.
ATOM RegisterClassA(const WNDCLASSA *windowClass);
HICON LoadIconA(HINSTANCE instance, const char *name);
HCURSOR LoadCursorA(HINSTANCE instance, const char *name);
HGDIOBJ GetStockObject(int object);
HWND CreateWindowExA(DWORD exStyle, const char *className, const char *title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void *param);
// ShowWindow activates the window: its procedure gets WM_ACTIVATE at once.
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);

// The message loop and the window procedure.
BOOL PeekMessageA(MSG *message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG *message);
LRESULT DispatchMessageA(const MSG *message);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Called by tests: input for a window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Called by the hosts, the runner and the reader comforts: input for the window the game
// created; false when there is none.
bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);

// Every question and failure message. Modal: the owner loses the activation while
// the box is open and gets it back when it closes.
int MessageBoxA(HWND owner, const char *text, const char *caption, UINT type);

// WinMain and ReleaseAll.
HRESULT CoInitialize(void *reserved);
void CoUninitialize();

// The transitions' clock: milliseconds, unsigned, wrapping.
DWORD timeGetTime();

// InitMusic: the game directory, and names in wide characters.
constexpr UINT CP_ACP = 0;
DWORD GetCurrentDirectoryA(DWORD size, char *buffer);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char *text, int length, WCHAR *wide,
                        int wideLength);

// Called by the app and tests: forget every window, class and message.
void ResetWindowing();
