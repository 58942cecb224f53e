#include "platform/dmusic/segment_data.h"
#include "platform/faults.h"

IDirectMusicSegment8::IDirectMusicSegment8() : impl_(new Impl) {}

IDirectMusicSegment8::~IDirectMusicSegment8() {
  delete impl_;
}

HRESULT IDirectMusicSegment8::GetLength(MUSIC_TIME *length) {
  if (!length)
    return E_POINTER;
  *length = impl_->length;
  return S_OK;
}

// Every segment already plays with the General MIDI instruments of the soundfont.
HRESULT IDirectMusicSegment8::SetParam(const GUID &type, DWORD, DWORD, MUSIC_TIME, void *) {
  return type == GUID_StandardMIDIFile ? S_OK : E_INVALIDARG;
}

// The player loops whole files only: the loop covers the whole segment (0, 0).
HRESULT IDirectMusicSegment8::SetLoopPoints(MUSIC_TIME start, MUSIC_TIME end) {
  return start == 0 && end == 0 ? S_OK : E_INVALIDARG;
}

HRESULT IDirectMusicSegment8::SetRepeats(DWORD repeats) {
  if (FaultActive("SetRepeats"))
    return E_FAIL;
  impl_->repeats = repeats;
  return S_OK;
}

// The soundfont holds every instrument: there is nothing to download or unload.
HRESULT IDirectMusicSegment8::Download(IDirectMusicPerformance8 *performance) {
  return performance ? S_OK : E_POINTER;
}

HRESULT IDirectMusicSegment8::Unload(IDirectMusicPerformance8 *performance) {
  return performance ? S_OK : E_POINTER;
}
