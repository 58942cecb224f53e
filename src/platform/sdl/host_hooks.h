// What the desktop host lets the program add around the game, the game knowing nothing
// of it: a look at each input event before it becomes a message or a key level, the key
// levels as the game is about to read them, the end of each frame, a hold of the game,
// and a picture drawn over the one presented.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/host.h"
#include "platform/win_types.h"

class HostHooks {
public:
  virtual ~HostHooks() = default;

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
  // Whether what DrawOver would draw has changed since it last drew.
  virtual bool OverlayChanged() = 0;
  // `picture` with whatever is to be drawn over it; null pixels when nothing is.
  virtual PixelView DrawOver(const PixelView &picture) = 0;
  // Milliseconds the game can go without a frame unless input comes: 0 while the next
  // frame may change anything.
  virtual uint32_t QuietFor() = 0;
};
