// DirectMusic: the performance, the loader and the segment, over one FluidSynth synth.
#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/win_types.h"

using MUSIC_TIME = int32_t;
using REFERENCE_TIME = int64_t;

// Declares the music objects and how they are made. CoCreateInstance makes the performance and the
// loader, the loader makes a segment from a MIDI file, and the performance plays that segment.
// Constructors are private so that objects come only from these classes and calls. Segment and
// performance keep their state behind an Impl pointer, so users of this header need neither its
// layout nor FluidSynth's headers.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD DMUS_APATH_SHARED_STEREOPLUSREVERB = 1;
constexpr DWORD DMUS_APATH_DYNAMIC_STEREO = 8;
constexpr DWORD DMUS_AUDIOF_ALL = 0x3F;
constexpr DWORD DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFF;

// CoCreateInstance and the loader compare these ids for equality, so each must keep a value of its
// own. CoCreateInstance does not accept the segment's class id; segments come from
// LoadObjectFromFile.
inline constexpr CLSID CLSID_DirectMusicPerformance{0xD30};
inline constexpr CLSID CLSID_DirectMusicLoader{0xD31};
inline constexpr CLSID CLSID_DirectMusicSegment{0xD32};
inline constexpr IID IID_IDirectMusicPerformance8{0xD33};
inline constexpr IID IID_IDirectMusicLoader8{0xD34};
inline constexpr IID IID_IDirectMusicSegment8{0xD35};
inline constexpr GUID GUID_DirectMusicAllTypes{0xD36};
inline constexpr GUID GUID_StandardMIDIFile{0xD37};

class IDirectMusicPerformance8;
class IDirectMusicSegmentState;

// An object without state of its own, which only the performance can create; callers can just hold
// it and pass it back to PlaySegmentEx.
class IDirectMusicAudioPath8 : public PlatformObject {
private:
  friend class IDirectMusicPerformance8;
  IDirectMusicAudioPath8() = default;
  ~IDirectMusicAudioPath8() override = default;
};

class IDirectMusicSegment8 : public PlatformObject {
public:
  HRESULT GetLength(MUSIC_TIME *length);
  HRESULT SetParam(const GUID &type, DWORD groupBits, DWORD index, MUSIC_TIME time, void *data);
  HRESULT SetLoopPoints(MUSIC_TIME start, MUSIC_TIME end);
  HRESULT SetRepeats(DWORD repeats);
  HRESULT Download(IDirectMusicPerformance8 *performance);
  HRESULT Unload(IDirectMusicPerformance8 *performance);

  // What the segment holds, inside the layer (dmusic/segment_data.h).
  class Impl;
  // The reference points into the segment and is good only as long as the segment lives. The
  // loader fills in the file, name and length through it.
  Impl &Internals() { return *impl_; }

private:
  friend class IDirectMusicLoader8;
  IDirectMusicSegment8();
  ~IDirectMusicSegment8() override;
  Impl *impl_;
};

class IDirectMusicPerformance8 : public PlatformObject {
public:
  HRESULT InitAudio(void **music, void **sound, HWND window, DWORD defaultPathType, DWORD channels,
                    DWORD flags, void *params);
  HRESULT GetDefaultAudioPath(IDirectMusicAudioPath8 **path);
  HRESULT CreateStandardAudioPath(DWORD type, DWORD channels, BOOL activate,
                                  IDirectMusicAudioPath8 **path);
  // Starts the segment at once as the primary segment, in place of the one playing.
  HRESULT PlaySegmentEx(IDirectMusicSegment8 *source, const WCHAR *segmentName, void *transition,
                        DWORD flags, REFERENCE_TIME startTime, IDirectMusicSegmentState **state,
                        void *from, IDirectMusicAudioPath8 *audioPath);
  // Silences everything at once.
  HRESULT Stop(IDirectMusicSegment8 *segment, IDirectMusicSegmentState *state, MUSIC_TIME time,
               DWORD flags);
  HRESULT CloseDown();

  // The synth it plays with, inside the layer (dmusic/performance_state.h).
  class Impl;
  // The class is only declared here, so a caller needs dmusic/performance_state.h as well to use
  // what this returns.
  Impl &Internals() { return *impl_; }

private:
  friend HRESULT CoCreateInstance(const CLSID &, void *, DWORD, const IID &, void **);
  IDirectMusicPerformance8();
  ~IDirectMusicPerformance8() override;
  Impl *impl_;
};

class IDirectMusicLoader8 : public PlatformObject {
public:
  HRESULT SetSearchDirectory(const GUID &objectClass, const WCHAR *directory, BOOL clear);
  // A standard MIDI file, named relative to the search directory.
  HRESULT LoadObjectFromFile(const CLSID &objectClass, const IID &iid, const WCHAR *fileName,
                             void **object);

private:
  friend HRESULT CoCreateInstance(const CLSID &, void *, DWORD, const IID &, void **);
  IDirectMusicLoader8() = default;
  ~IDirectMusicLoader8() override = default;
  // Set once SetSearchDirectory has accepted the game directory; LoadObjectFromFile fails until
  // then. A directory refused later does not clear it.
  bool hasDirectory_ = false;
};

// InitMusic: the performance and the loader.
HRESULT CoCreateInstance(const CLSID &classId, void *outer, DWORD context, const IID &iid,
                         void **object);
