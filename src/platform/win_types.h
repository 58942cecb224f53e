// The plain value types, handles and constants that the game's platform calls use.
// Our own declarations: only what the game passes and relies on.
#pragma once

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using UINT = uint32_t;
using BOOL = int;
using HRESULT = int32_t;
using ATOM = uint16_t;
using COLORREF = uint32_t;
using WCHAR = char16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HANDLE = void *;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);

constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}
constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}

// Identifies an interface or a class. The values are ours; only identity matters.
struct GUID {
  uint32_t id;
  friend bool operator==(const GUID &, const GUID &) = default;
};
using IID = GUID;
using CLSID = GUID;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// Called by every routine that builds a rectangle.
BOOL SetRect(RECT *rect, int left, int top, int right, int bottom);

struct Window;
struct ModuleInstance;
struct DeviceContext;
struct GdiObject;
using HWND = Window *;
using HINSTANCE = ModuleInstance *;
using HDC = DeviceContext *;
using HGDIOBJ = GdiObject *;
using HBITMAP = GdiObject *;
using HFONT = GdiObject *;
using HBRUSH = GdiObject *;
using HICON = GdiObject *;
using HCURSOR = GdiObject *;
using HMENU = void *;
