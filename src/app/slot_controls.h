// The slots' keys wired to the slot keeper: the slot screen (S, L, 保存 and 読込), a quick
// save and its load, going back a page, and the automatic slot, written at every choice
// and when the reader leaves a game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/desktop_hooks.h"
#include "reader/reader.h"
#include "reader/slot_keeper.h"
#include "reader/slot_screen.h"

inline constexpr const char *kQuickSlot = "quick";
inline constexpr const char *kAutoSlot = "auto";

class SlotControls {
public:
  explicit SlotControls(ComfortHost &host) : host_(host) {}

  // The page the slot screen opens on (from 0), and who hears of each page turned to.
  void RememberPage(int page, std::function<void(int page)> turned) {
    page_ = page;
    pageTurned_ = std::move(turned);
  }
  const SlotScreen &Screen() const { return screen_; }
  // Enter or a click on the page `page` of the open backlog: back to it, asked first.
  std::optional<ReaderAction> BackTo(size_t page, Reader &reader, const GameView &view);
  // The pointer moved to (x, y) of the picture.
  void PointerMoved(int x, int y);

  // Whether the input is the slots'; `action` what the reader then does, if anything.
  bool Handle(ReaderInput input, Reader &reader, const GameView &view,
              std::optional<ReaderAction> &action);
  void FileOpened(const std::string &utf8Name) { keeper_.FileOpened(utf8Name); }
  // After each frame, after the reader's.
  std::optional<ReaderAction> FrameEnded(const GameView &view, Reader &reader, uint32_t now);
  // The game is about to end or go back to the title.
  void Leaving(const Reader &reader);

private:
  bool HandleScreen(ReaderInput input, const GameView &view, std::optional<ReaderAction> &action);
  void OpenScreen(SlotScreenMode mode, const GameView &view);
  std::optional<ReaderAction> Choose(const GameView &view);
  void CloseScreen();
  std::optional<ReaderAction> QuickLoad(const GameView &view);
  void KeepAtChoice(const GameView &view, const Reader &reader);

  ComfortHost &host_;
  SlotKeeper keeper_;
  SlotScreen screen_;
  int page_ = 0;
  std::function<void(int page)> pageTurned_;
  int autoScenario_ = -1; // the choice page the automatic slot last kept
  int autoRecord_ = -1;
};
