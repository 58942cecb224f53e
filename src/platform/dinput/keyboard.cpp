/*
 * Serves keyboard reads from the host's key state. Creation hands out objects only for the one
 * version, interface and device known here; the device then goes from format set to acquired, and
 * only then copies keys. Focus is tested both on acquiring and on reading, because it can go at
 * any time in between.
 */
#include "platform/dinput.h"

#include "platform/faults.h"
#include "platform/host.h"

const DIDATAFORMAT c_dfDIKeyboard{256};

namespace {
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005);
} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, const IID &iid, void **out, void *) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (FaultActive("DirectInput8Create") || version != DIRECTINPUT_VERSION ||
      !(iid == IID_IDirectInput8A))
    return E_FAIL;
  *out = new IDirectInput8A();
  return DI_OK;
}

HRESULT IDirectInput8A::CreateDevice(const GUID &device, IDirectInputDevice8A **out, void *) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (FaultActive("CreateDevice") || !(device == GUID_SysKeyboard))
    return E_FAIL;
  *out = new IDirectInputDevice8A();
  return DI_OK;
}

HRESULT IDirectInputDevice8A::SetDataFormat(const DIDATAFORMAT *format) {
  if (FaultActive("SetDataFormat") || !format || format->dwDataSize != 256)
    return DIERR_INVALIDPARAM;
  formatSet_ = true;
  return DI_OK;
}

HRESULT IDirectInputDevice8A::SetCooperativeLevel(HWND window, DWORD) {
  return FaultActive("dinput.SetCooperativeLevel") || !window ? E_FAIL : DI_OK;
}

HRESULT IDirectInputDevice8A::Acquire() {
  if (!formatSet_)
    return DIERR_INVALIDPARAM;
  if (!CurrentHost().HasFocus())
    return DIERR_OTHERAPPHASPRIO;
  acquired_ = true;
  return DI_OK;
}

HRESULT IDirectInputDevice8A::Unacquire() {
  acquired_ = false;
  return DI_OK;
}

HRESULT IDirectInputDevice8A::GetDeviceState(DWORD size, void *data) {
  if (FaultActive("GetDeviceState") || size != 256 || !data)
    return DIERR_INVALIDPARAM;
  if (!acquired_)
    return DIERR_NOTACQUIRED;
  if (!CurrentHost().HasFocus()) {
    // Losing the focus drops the acquisition, so the first read after it returns DIERR_INPUTLOST
    // and later ones DIERR_NOTACQUIRED until Acquire succeeds again.
    acquired_ = false;
    return DIERR_INPUTLOST;
  }
  // ReadKeys is given no size, so it relies on the 256 bytes the caller vouched for above.
  CurrentHost().ReadKeys(static_cast<BYTE *>(data));
  return DI_OK;
}
