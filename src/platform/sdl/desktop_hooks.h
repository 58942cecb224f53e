// What the desktop host lets the program around it hear of and add, the game knowing
// nothing of it, in two sets: the always hooks, on in faithful play too (what the player
// changes of the window and the music), and the comforts, off in faithful play (a look
// at each input event before it becomes a message or a key level, the key levels as the
// game is about to read them, the end of each frame, a hold of the game, and a picture
// drawn over the one presented). Faithful play keeps only the settings screen of them.
// The comforts act back through ComfortHost only.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/sdl/letterbox.h"
#include "platform/win_types.h"

// The music's loudness: the factor on its samples, and what the volume overlay shows.
struct MusicLevel {
  double gain;
  int volume;
  bool mute;
};

// What the program around the host makes of a path dropped on the window.
struct StoryDrop {
  std::string notice; // why it is not opened; empty when it is
  bool ask = false;   // a game is in play: the player is asked before it ends
};

struct AlwaysHooks {
  // A key the game does not read: the music's new level when it is a volume key.
  std::function<std::optional<MusicLevel>(const SDL_Keysym &)> musicKey;
  // The player made the window full screen or not (F11).
  std::function<void(bool fullScreen)> fullScreenToggled;
  // The window (not full screen) has a new size.
  std::function<void(PixelSize windowSize)> windowResized;
  // A file or folder dropped on the window. Once it is to be opened, the game is ended
  // and SdlHost::StoryToOpen names it.
  std::function<StoryDrop(const std::string &path)> storyDropped;
};

// What the comforts may ask of the host.
class ComfortHost {
public:
  // A message to the game's window, as the system would post it; (x, y) a pixel of the
  // game's picture for the pointer's messages.
  virtual void PostToGame(UINT message, int x, int y) = 0;
  // The system's pointer over a pixel of the game's picture; the game hears of it as of
  // any move.
  virtual void MovePointer(int x, int y) = 0;
  // The game hears of the system's pointer where it is, after messages that put it elsewhere.
  virtual void PointerBack() = 0;
  // The pixel of the game's picture under the system's pointer.
  virtual PicturePoint PointerInPicture() = 0;
  // The next question the game asks while handling the messages posted so far is answered
  // `answer` (IDOK, IDCANCEL) as a person would, without being shown.
  virtual void AnswerNextQuestion(int answer) = 0;
  // A question of the comforts' own, in the game's dialog over the picture; Shift-JIS.
  // IDOK or IDCANCEL.
  virtual int Ask(const std::string &text, const std::string &caption) = 0;
  // The game's picture as last presented; null pixels before the first.
  virtual PixelView Presented() = 0;
  // What the settings screen changes, at once: the music's level (shown as the volume
  // keys show it), full screen, the window's size when not full screen, whether the music
  // holds while another window has the focus.
  virtual void SetMusicLevel(const MusicLevel &level) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  virtual void SetWindowSize(PixelSize size) = 0;
  virtual void SetPauseUnfocused(bool pause) = 0;
  // The space a window may take on the desktop, its frame left out.
  virtual PixelSize Desktop() = 0;

protected:
  ~ComfortHost() = default;
};

class ComfortHooks {
public:
  virtual ~ComfortHooks() = default;

  // An input or window event; true when it was taken and the game is not to see it.
  virtual bool TakeEvent(const SDL_Event &event) = 0;
  // The key levels of a keyboard read by the game, DirectInput codes, bit 7 down.
  virtual void AdjustKeys(BYTE keys[256]) = 0;
  // The frame that ran has ended (or the messages before the next one were handled).
  virtual void FrameEnded() = 0;
  // While true no frame runs and input goes only to TakeEvent, as while a question is
  // open; sound plays on.
  virtual bool HoldsGame() = 0;
  // A question was answered: a click or a key the game did not see.
  virtual void QuestionAnswered() = 0;
  // A file the game opened, named in UTF-8 as the game gave it.
  virtual void FileOpened(const char *utf8Name) = 0;
  // Something to tell the player, in UTF-8, such as where a screenshot went.
  virtual void Notify(const std::string &utf8) = 0;
  // F2: the settings screen opens, or closes.
  virtual void SettingsKey() = 0;
  // Whether what DrawOver would draw has changed since it last drew.
  virtual bool OverlayChanged() = 0;
  // `picture` with whatever is to be drawn over it; null pixels when nothing is.
  virtual PixelView DrawOver(const PixelView &picture) = 0;
  // Milliseconds the game can go without a frame unless input comes: 0 while the next
  // frame may change anything.
  virtual uint32_t QuietFor() = 0;
  // A question box over the game, in UTF-8: its text as it opens (empty afterwards) and the
  // button the keys would take.
  virtual void QuestionShown(const std::string &utf8Text, const std::string &utf8Button) = 0;
};

// Makes the comforts once the host has SDL's video (they draw with the game's fonts);
// in faithful play only the settings screen.
using ComfortsMaker = std::function<std::unique_ptr<ComfortHooks>(ComfortHost &host)>;
