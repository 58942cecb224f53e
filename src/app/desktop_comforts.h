// The reader comforts wired to the desktop host through its hooks.
#pragma once

#include <functional>
#include <vector>

#include "platform/sdl/host_hooks.h"
#include "platform/sdl/sdl_host.h"
#include "reader/game_snapshot.h"
#include "reader/overlay_painter.h"
#include "reader/reader.h"

class DesktopComforts : public HostHooks {
public:
  // `autoToggled` hears of each change the A key makes to auto-advance.
  DesktopComforts(SdlHost &host, AutoTiming timing, bool autoOn,
                  std::function<void(bool on)> autoToggled);
  ~DesktopComforts() override;
  DesktopComforts(const DesktopComforts &) = delete;
  DesktopComforts &operator=(const DesktopComforts &) = delete;

  bool TakeEvent(const SDL_Event &event) override;
  void AdjustKeys(BYTE keys[256]) override;
  void FrameEnded() override;
  bool HoldsGame() override { return reader_.Holds(); }
  void QuestionAnswered() override { reader_.QuestionAnswered(); }
  void FileOpened(const char *utf8Name) override { reader_.FileOpened(utf8Name); }
  void Notify(const std::string &utf8) override;
  bool OverlayChanged() override;
  PixelView DrawOver(const PixelView &picture) override;
  uint32_t QuietFor() override { return gameStill_ ? reader_.QuietFor(SDL_GetTicks()) : 0; }

private:
  void PostToGame(UINT message, int x, int y);
  void WatchPads(const SDL_Event &event);

  SdlHost &host_;
  Reader reader_;
  std::function<void(bool on)> autoToggled_;
  OverlayPainter painter_;
  uint64_t drawn_ = 0; // the reader's revision last drawn
  GameStateWatch watch_;
  bool gameStill_ = false; // the last frame changed nothing of the game
  bool padsOn_ = false;
  std::vector<SDL_GameController *> pads_;
};
