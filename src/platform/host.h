// The host: what differs between a test run and the desktop. The software platform
// calls it for input, time, presenting, questions and sound; exactly one host is
// installed while the game runs.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// The game's picture: the display mode the game sets and its window's size, and so the size
// of every front surface a host is given. Hosts size their windows, dialogs and overlays by
// it before the game has drawn anything.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// The pixels of a surface as the host sees them: RGB565, `pitch` pixels a row.
struct PixelView {
  const uint16_t *pixels;
  int width;
  int height;
  int pitch;
};

// Interleaved 16-bit stereo samples at 44100 Hz, pulled by the host.
class AudioSource {
public:
  virtual ~AudioSource() = default;
  virtual void Render(int16_t *stereo, int frames) = 0;
  // Whether anything has been given to play yet: until then a host need not run a
  // sound device. May be called from any thread.
  virtual bool HasPlayed() = 0;
  // Called by the scripted runner before it renders: waits until the music can sound;
  // false when it never will.
  virtual bool WaitUntilReady() = 0;
};

class Host {
public:
  virtual ~Host() = default;

  // PeekMessageA, whenever the message queue is empty: post the input that has
  // arrived. The desktop host also waits here until the next frame is due.
  virtual void Idle() = 0;
  // timeGetTime.
  virtual DWORD Now() = 0;
  // CreateWindowExA of the main window; false makes the creation fail.
  virtual bool OpenWindow(const char *title) = 0;
  // The keyboard device: whether the window has the input focus, and the key levels
  // as DirectInput key codes (bit 7 set while down).
  virtual bool HasFocus() = 0;
  virtual void ReadKeys(BYTE keys[256]) = 0;
  // MessageBoxA: shows the question and returns IDOK or IDCANCEL.
  virtual int AskBox(HWND owner, const char *text, const char *caption, UINT type) = 0;
  // Flip: the new front surface; `unchanged` when it was drawn exactly as the one before.
  virtual void Present(const PixelView &front, bool unchanged) = 0;

  // The music's samples, from InitAudio until CloseDown.
  virtual void AttachAudio(AudioSource *) {}
  virtual void DetachAudio() {}

  // Observers for the scripted runner.
  // A start: the name the game gave the loader, in UTF-8; null when there is no segment.
  virtual void OnMusicPlay(const char * /*name*/) {}
  virtual void OnMusicStop() {}
  // Every game file opened through the layer, named in UTF-8 as the game gave it.
  virtual void OnFileOpen(const char * /*name*/, bool /*found*/) {}
  virtual void OnQuit(int /*code*/) {}
};

// Called by the app before WinMain and by tests.
void InstallHost(Host *host);
// Called by the platform operations.
Host &CurrentHost();
