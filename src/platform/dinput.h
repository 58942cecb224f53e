// DirectInput 8: the keyboard as 256 key levels, read only while acquired.
#pragma once

#include "platform/objects.h"
#include "platform/win_types.h"

// Declares a keyboard device that reports its state as 256 bytes. DirectInput8Create makes the
// input object, which in turn makes the device; the constructors are private, so callers have no
// other way to get one. A caller must set the data format and then acquire the device before
// GetDeviceState will read keys.
constexpr HRESULT DI_OK = 0;
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

constexpr BYTE DIK_ESCAPE = 0x01;
constexpr BYTE DIK_TAB = 0x0F;
constexpr BYTE DIK_RETURN = 0x1C;
constexpr BYTE DIK_NUMPADENTER = 0x9C;

inline constexpr IID IID_IDirectInput8A{0xD18};
inline constexpr GUID GUID_SysKeyboard{0xD1B};

struct DIDATAFORMAT {
  DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIKeyboard;

class IDirectInputDevice8A : public PlatformObject {
public:
  HRESULT SetDataFormat(const DIDATAFORMAT *format);
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  HRESULT Acquire();
  HRESULT Unacquire();
  // PollKeyboard: fails while the device is not acquired or the window has no focus.
  HRESULT GetDeviceState(DWORD size, void *data);

private:
  friend class IDirectInput8A;
  IDirectInputDevice8A() = default;
  ~IDirectInputDevice8A() override = default;
  // Set by SetDataFormat; Acquire fails while it is false.
  bool formatSet_ = false;
  // Set by Acquire, cleared by Unacquire and also by GetDeviceState when the focus is gone, so the
  // caller has to acquire again.
  bool acquired_ = false;
};

class IDirectInput8A : public PlatformObject {
public:
  HRESULT CreateDevice(const GUID &device, IDirectInputDevice8A **out, void *outer);

private:
  friend HRESULT DirectInput8Create(HINSTANCE, DWORD, const IID &, void **, void *);
  IDirectInput8A() = default;
  ~IDirectInput8A() override = default;
};

// InitKeyboard.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const IID &iid, void **out,
                           void *outer);
