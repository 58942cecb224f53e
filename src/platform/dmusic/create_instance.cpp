/*
 * Creates the music performance or the loader when class and interface ids match as a pair, and
 * otherwise leaves null in the caller's pointer.
 */
#include "platform/dmusic.h"

#include "platform/faults.h"

HRESULT CoCreateInstance(const CLSID &classId, void *, DWORD, const IID &iid, void **object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (classId == CLSID_DirectMusicPerformance && iid == IID_IDirectMusicPerformance8) {
    if (FaultActive("CoCreateInstance.performance"))
      return E_FAIL;
    *object = new IDirectMusicPerformance8;
    return S_OK;
  }
  if (classId == CLSID_DirectMusicLoader && iid == IID_IDirectMusicLoader8) {
    if (FaultActive("CoCreateInstance.loader"))
      return E_FAIL;
    *object = new IDirectMusicLoader8;
    return S_OK;
  }
  // Reached also when a known class is asked for with the other's interface.
  return E_INVALIDARG;
}
