/*
 * Plays one looping MIDI segment at a time through DirectMusic. InitMusic comes first: it fills
 * the shared pointers that the other functions work on. StartSceneMusic then loads game.musicName
 * through LoadMusicSegment, starts it and drops the segment that played before. At the end
 * UnloadMusic has to run before ShutdownMusic, because unloading a segment needs the performance
 * that ShutdownMusic releases.
 */
#include "music/background_music.h"

#include "core/game_state.h"
#include "platform/win32.h"

IDirectMusicPerformance8 *musicPerformance = nullptr;
IDirectMusicAudioPath8 *defaultAudioPath = nullptr;
IDirectMusicAudioPath8 *musicAudioPath = nullptr;
IDirectMusicLoader8 *musicLoader = nullptr;
IDirectMusicSegment8 *musicSegment = nullptr;

namespace {

constexpr int kPathSize = 260;
constexpr DWORD kEveryTrackGroup = 0xFFFFFFFF;
constexpr DWORD kMusicContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;

WCHAR musicFileName[kPathSize];

} // namespace

int InitMusic() {
  if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, kMusicContext,
                              IID_IDirectMusicPerformance8,
                              reinterpret_cast<void **>(&musicPerformance)))) {
    MessageBoxA(game.mainWindow, "パフォーマンスが作成されませんでした。", "初期化", MB_OK);
    return 0;
  }
  if (FAILED(musicPerformance->InitAudio(nullptr, nullptr, game.mainWindow,
                                         DMUS_APATH_SHARED_STEREOPLUSREVERB, 64, DMUS_AUDIOF_ALL,
                                         nullptr)))
    return 0;
  if (FAILED(musicPerformance->GetDefaultAudioPath(&defaultAudioPath)))
    return 0;
  musicPerformance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, 64, TRUE, &musicAudioPath);
  if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, kMusicContext,
                              IID_IDirectMusicLoader8, reinterpret_cast<void **>(&musicLoader))))
    return 0;

  char directory[kPathSize];
  DWORD length = GetCurrentDirectoryA(kPathSize, directory);
  // 0 means failure; a value above kPathSize is the size the buffer would have needed, and then
  // `directory` holds no usable path.
  if (length == 0 || length > kPathSize)
    return 0;
  WCHAR wideDirectory[kPathSize];
  MultiByteToWideChar(CP_ACP, 0, directory, -1, wideDirectory, kPathSize);
  return SUCCEEDED(musicLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, wideDirectory, FALSE))
             ? 1
             : 0;
}

// The segment loaded here replaces `musicSegment` at once; StartSceneMusic lets go of
// the old one after the new one has started.
int LoadMusicSegment() {
  MultiByteToWideChar(CP_ACP, 0, game.musicName, -1, musicFileName, kPathSize);
  IDirectMusicSegment8 *segment = nullptr;
  if (FAILED(musicLoader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                             musicFileName, reinterpret_cast<void **>(&segment))))
    return 0;
  // A load that failed above leaves the old segment in place; a step that fails below leaves the
  // new one.
  musicSegment = segment;
  MUSIC_TIME length = 0;
  if (FAILED(musicSegment->GetLength(&length)))
    return 0;
  // Has to come before Download, so that the instruments are chosen for a standard MIDI file.
  if (FAILED(musicSegment->SetParam(GUID_StandardMIDIFile, kEveryTrackGroup, 0, 0, nullptr)))
    return 0;
  // Points 0 and 0 make the loop span the whole segment. If the repeat count is refused, a message
  // appears and the download still goes ahead.
  musicSegment->SetLoopPoints(0, 0);
  if (FAILED(musicSegment->SetRepeats(DMUS_SEG_REPEAT_INFINITE)))
    MessageBoxA(game.mainWindow, "ループ失敗", "miss", MB_OK);
  return SUCCEEDED(musicSegment->Download(musicPerformance)) ? 1 : 0;
}

void StartSceneMusic() {
  if (!musicPerformance || !musicLoader)
    return;
  StoreName(game.currentMusicName, game.musicName);
  IDirectMusicSegment8 *previous = musicSegment;
  LoadMusicSegment();
  musicPerformance->PlaySegmentEx(musicSegment, nullptr, nullptr, 0, 0, nullptr, nullptr,
                                  musicAudioPath);
  // When the file did not load, musicSegment still equals `previous`, which has just been started
  // again and must not be released.
  if (previous && previous != musicSegment) {
    previous->Unload(musicPerformance);
    previous->Release();
  }
}

// The segment stays loaded after the stop; the next StartSceneMusic finds it as `previous` and
// releases it.
void StopMusic() {
  game.musicChangePending = 0;
  if (musicPerformance)
    musicPerformance->Stop(nullptr, nullptr, 0, 0);
}

// Release reports a count, not success: the last call that reports one is Unload.
int UnloadMusic() {
  // With nothing to stop or unload this stays S_OK and the result is 1. A failed Stop followed by
  // a good Unload also gives 1.
  HRESULT last = S_OK;
  if (musicPerformance)
    last = musicPerformance->Stop(nullptr, nullptr, 0, 0);
  if (musicSegment) {
    last = musicSegment->Unload(musicPerformance);
    ReleaseAndForget(musicSegment);
  }
  return SUCCEEDED(last) ? 1 : 0;
}

int ShutdownMusic() {
  ReleaseAndForget(musicLoader);
  ReleaseAndForget(defaultAudioPath);
  ReleaseAndForget(musicAudioPath);
  // CloseDown has to precede the final release. The pointer is null when InitMusic could not
  // create the performance.
  if (musicPerformance)
    musicPerformance->CloseDown();
  ReleaseAndForget(musicPerformance);
  return 1;
}
