// The desktop host: a real window with the picture letterboxed in it, the pointer,
// the keys and the window's focus and close button as the game's input, questions
// drawn as dialogs over the picture, the music through SDL's audio device, and
// frames paced to at most 60 a second.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/host_hooks.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/volume_overlay.h"

class QuestionDialog;

struct DesktopOptions {
  bool windowed = false;
  PixelSize windowSize = kGamePicture;
  bool pauseUnfocused = false; // the music holds while another window has the focus
};

// What the desktop around the host is told of and may take over.
struct DesktopHooks {
  // A key pressed that the game does not read; true when the hook used it.
  std::function<bool(const SDL_Keysym &)> key;
  // The player made the window full screen or not (F11).
  std::function<void(bool fullScreen)> fullScreenToggled;
  // The window (not full screen) has a new size.
  std::function<void(PixelSize windowSize)> windowResized;
};

class SdlHost : public Host {
public:
  SdlHost(const DesktopOptions &options, const std::string &gameDirectory, DesktopHooks hooks);

  // The factor on the music's samples.
  void SetMusicGain(double gain) { audio_.SetGain(gain); }
  // Shows the volume over the picture for a second.
  void ShowVolume(int volume, bool mute);

  // SDL's video; false when there is no display, with SDL's reason.
  bool Start(std::string &reason);
  // What is added around the game; none by default. Kept, not owned.
  void SetHooks(HostHooks *hooks) { hooks_ = hooks; }
  // The system's pointer over a pixel of the game's picture; the game hears of it as
  // of any move.
  void MovePointer(int x, int y);

  void Idle() override;
  DWORD Now() override { return SDL_GetTicks(); }
  bool OpenWindow(const char *title) override;
  bool HasFocus() override { return window_ && window_->HasFocus(); }
  void ReadKeys(BYTE keys[256]) override;
  int AskBox(HWND owner, const char *text, const char *caption, UINT type) override;
  void Present(const PixelView &front, bool unchanged) override;
  void AttachAudio(AudioSource *source) override;
  void DetachAudio() override;
  void OnFileOpen(const char *name, bool found) override;
  // A piece to play (a segment the loader made), the soundfont perhaps still loading.
  void OnMusicPlay(const char *name) override { musicAsked_ = musicAsked_ || name; }

private:
  struct Video {
    bool on = false;
    ~Video();
  };

  // Posts what the event means to the game; true when it posted a message.
  bool Translate(const SDL_Event &event);
  bool TranslateWindowEvent(const SDL_WindowEvent &event);
  bool Post(UINT message, WPARAM wParam, LPARAM lParam);
  bool PostPointer(UINT message, int windowX, int windowY);
  bool PostPointerWhereItIs();
  bool RequestClose();
  void FocusChanged(bool focused);
  void WindowResized();
  void OpenAudioOnceHeard();
  // After a frame that changed nothing, asleep until input or the hooks' next due time.
  void SleepWhileQuiet();
  // The last frame changed nothing on screen and nothing of the host's is due: no key
  // down, no close to pass on, no music waiting for its device, no volume shown.
  bool Quiet();
  // Events one by one, those the hooks do not take made the game's; true when posted.
  bool TakeEvents();
  // While the hooks hold the game: their events, the window's own, nothing for the game.
  void Hold();
  void HeldEvent(const SDL_Event &event);
  void RefreshOverlay();
  void HandleDesktopKey(const SDL_KeyboardEvent &event, SdlWindow &window,
                        const PixelView &onScreen);
  int RunDialog(QuestionDialog &dialog, SdlWindow &window, const PixelView *behind);
  std::optional<int> DialogEvent(QuestionDialog &dialog, SdlWindow &window, const PixelView &shown,
                                 const SDL_Event &event);

  Video video_; // first in, last out: SDL_Quit after everything else
  DesktopOptions options_;
  DesktopHooks desktop_; // settings and volume: on in faithful play too
  VolumeOverlay volume_;
  std::string gameDirectory_;
  std::unique_ptr<SdlWindow> window_;
  FramePacer pacer_;
  AudioOutput audio_;
  AudioSource *waitingAudio_ = nullptr; // until the first picture is on screen and music plays
  HostHooks *hooks_ = nullptr;          // the reader comforts, off in faithful play
  bool closePending_ = false;
  bool closePosted_ = false;
  bool terminating_ = false; // SIGTERM or SIGINT came: no box waits for an answer
  bool musicAsked_ = false;
  bool stillFrame_ = false; // the last frame presented what was on screen, and no input since
};
