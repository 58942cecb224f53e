#include <algorithm>
#include <climits>

#include "platform/dmusic/performance_state.h"
#include "platform/dmusic/segment_data.h"
#include "platform/dmusic/soundfont.h"
#include "platform/faults.h"

namespace {

// The player's count of plays for the segment's repeats.
int Plays(DWORD repeats) {
  if (repeats == DMUS_SEG_REPEAT_INFINITE)
    return MusicSynth::kEndless;
  return static_cast<int>(std::min<DWORD>(repeats, INT_MAX - 1)) + 1;
}

} // namespace

IDirectMusicPerformance8::IDirectMusicPerformance8() : impl_(new Impl) {}

IDirectMusicPerformance8::~IDirectMusicPerformance8() {
  CloseDown();
  delete impl_;
}

// Neither a DirectMusic nor a DirectSound object is handed back: the game wants none.
HRESULT IDirectMusicPerformance8::InitAudio(void **, void **, HWND, DWORD, DWORD, DWORD, void *) {
  if (FaultActive("InitAudio") || impl_->synth)
    return E_FAIL;
  // Whether any is installed; FluidSynth's own default joins the search once it is open.
  std::string complaint;
  const SoundFontSearch search = CurrentSoundFontSearch();
  if (SoundFontsInOrder(search, complaint).empty())
    return E_FAIL;
  impl_->synth = std::make_unique<MusicSynth>(search);
  impl_->host = &CurrentHost();
  impl_->host->AttachAudio(impl_->synth.get());
  return S_OK;
}

HRESULT IDirectMusicPerformance8::GetDefaultAudioPath(IDirectMusicAudioPath8 **path) {
  if (!path)
    return E_POINTER;
  *path = nullptr;
  if (FaultActive("GetDefaultAudioPath") || !impl_->synth)
    return E_FAIL;
  *path = new IDirectMusicAudioPath8;
  return S_OK;
}

// Every path plays on the one synth.
HRESULT IDirectMusicPerformance8::CreateStandardAudioPath(DWORD, DWORD, BOOL,
                                                          IDirectMusicAudioPath8 **path) {
  if (!path)
    return E_POINTER;
  *path = nullptr;
  if (!impl_->synth)
    return E_FAIL;
  *path = new IDirectMusicAudioPath8;
  return S_OK;
}

HRESULT IDirectMusicPerformance8::PlaySegmentEx(IDirectMusicSegment8 *source, const WCHAR *, void *,
                                                DWORD, REFERENCE_TIME, IDirectMusicSegmentState **,
                                                void *, IDirectMusicAudioPath8 *) {
  CurrentHost().OnMusicPlay(source ? source->Internals().name.c_str() : nullptr);
  if (!source)
    return E_POINTER;
  if (!impl_->synth)
    return E_FAIL;
  impl_->synth->Play(source->Internals().file, Plays(source->Internals().repeats));
  return S_OK;
}

HRESULT IDirectMusicPerformance8::Stop(IDirectMusicSegment8 *, IDirectMusicSegmentState *,
                                       MUSIC_TIME, DWORD) {
  CurrentHost().OnMusicStop();
  if (impl_->synth)
    impl_->synth->Stop();
  return S_OK;
}

// The host lets go of the synth before it goes, so that no Render runs on a dead one.
HRESULT IDirectMusicPerformance8::CloseDown() {
  if (!impl_->synth)
    return S_OK;
  impl_->host->DetachAudio();
  impl_->synth.reset();
  impl_->host = nullptr;
  return S_OK;
}
