// Faithful play's one comfort: the settings screen F2 opens, so that faithful play can be
// turned off again. Everything else passes to the game as it came.
#pragma once

#include <array>

#include "platform/sdl/desktop_hooks.h"
#include "reader/overlay_painter.h"
#include "reader/settings_screen.h"

class FaithfulSettings : public ComfortHooks {
public:
  FaithfulSettings(ComfortHost &host, SettingsAccess &settings);

  bool TakeEvent(const SDL_Event &event) override;
  void AdjustKeys(BYTE keys[256]) override;
  void FrameEnded() override {}
  bool HoldsGame() override { return screen_.IsOpen(); }
  void QuestionAnswered() override {}
  void QuestionShown(const std::string &, const std::string &) override {}
  void FileOpened(const char *) override {}
  void Notify(const std::string &) override {}
  void SettingsKey() override;
  bool OverlayChanged() override { return screen_.Revision() != drawn_; }
  PixelView DrawOver(const PixelView &picture) override;
  uint32_t QuietFor() override { return 0; }

private:
  void Close();

  ComfortHost &host_;
  SettingsScreen screen_;
  OverlayPainter painter_;
  uint64_t drawn_ = 0;
  // The keys still down from the screen once it closed (Escape), hidden from the game
  // until they are let go: it would leave at once.
  bool justClosed_ = false;
  std::array<bool, 256> held_{};
};
