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
#include "platform/sdl/desktop_hooks.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/game_pads.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/volume_overlay.h"

class QuestionDialog;

struct DesktopOptions {
  bool windowed = false;
  PixelSize windowSize = kGamePicture;
  bool pauseUnfocused = false; // the music holds while another window has the focus
  bool gamePads = true;        // opened for the comforts, not in faithful play
  double musicGain = 1;        // the factor on the music's samples
  HostKeys keys;
};

class SdlHost : public Host, private ComfortHost {
public:
  // `makeComforts` empty: none, not even the settings screen.
  SdlHost(const DesktopOptions &options, const std::string &gameDirectory, AlwaysHooks always,
          ComfortsMaker makeComforts);

  // SDL's video, then the comforts and the gamepads; false when there is no display,
  // with SDL's reason.
  bool Start(std::string &reason);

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
  // The story dropped on the window that ended the game, to be played next; empty for none.
  const std::string &StoryToOpen() const { return storyToOpen_; }

private:
  struct Video {
    bool on = false;
    ~Video();
  };

  // Posts what the event means to the game; true when it posted a message.
  bool Translate(const SDL_Event &event);
  bool TranslateWindowEvent(const SDL_WindowEvent &event);
  void PostToGame(UINT message, int x, int y) override;
  void MovePointer(int x, int y) override;
  void PointerBack() override { PostPointerWhereItIs(); }
  PicturePoint PointerInPicture() override;
  void AnswerNextQuestion(int answer) override { nextAnswer_ = answer; }
  int Ask(const std::string &text, const std::string &caption) override;
  PixelView Presented() override;
  void SetMusicLevel(const MusicLevel &level) override;
  void SetFullScreen(bool fullScreen) override;
  void SetWindowSize(PixelSize size) override;
  void SetPauseUnfocused(bool pause) override;
  PixelSize Desktop() override;
  // Shows the volume over the picture for a second.
  void ShowVolume(int volume, bool mute);
  bool PostPointer(UINT message, int windowX, int windowY);
  bool PostPointerWhereItIs();
  bool RequestClose();
  // Takes SDL's copy of the path.
  void StoryDropped(char *file);
  void FocusChanged(bool focused);
  void WindowResized();
  void OpenAudioOnceHeard();
  // After a frame that changed nothing, asleep until input or the comforts' next due time.
  void SleepWhileQuiet();
  // The last frame changed nothing on screen and nothing of the host's is due: no key
  // down, no close to pass on, no music waiting for its device, no volume shown.
  bool Quiet();
  // Events one by one, those the comforts do not take made the game's; true when posted.
  bool TakeEvents();
  // The comforts' look at an event, the gamepads' first.
  bool ComfortsTake(const SDL_Event &event);
  // While the comforts hold the game: their events, the window's own, nothing for the game.
  void Hold();
  void HeldEvent(const SDL_Event &event);
  void RefreshOverlay();
  void HandleDesktopKey(const SDL_KeyboardEvent &event, SdlWindow &window,
                        const PixelView &onScreen);
  int RunDialog(QuestionDialog &dialog, SdlWindow &window, const PixelView *behind);
  void TellQuestion(QuestionDialog &dialog, SdlWindow &window, bool opening);
  std::optional<int> DialogEvent(QuestionDialog &dialog, SdlWindow &window, const PixelView &shown,
                                 const SDL_Event &event);

  Video video_; // first in, last out: SDL_Quit after everything else
  DesktopOptions options_;
  AlwaysHooks always_;
  ComfortsMaker makeComforts_;
  VolumeOverlay volume_;
  std::string gameDirectory_;
  std::unique_ptr<SdlWindow> window_;
  FramePacer pacer_;
  AudioOutput audio_;
  AudioSource *waitingAudio_ = nullptr; // until the first picture is on screen and music plays
  GamePads pads_;
  std::unique_ptr<ComfortHooks> comforts_; // off in faithful play
  bool closePending_ = false;
  bool closePosted_ = false;
  bool terminating_ = false; // SIGTERM or SIGINT came: no box waits for an answer
  bool musicAsked_ = false;
  std::optional<int> nextAnswer_; // until the messages posted with it are handled
  bool stillFrame_ = false;       // the last frame presented what was on screen, and no input since
  std::string storyToOpen_;
  bool asking_ = false; // a question box is open
};
