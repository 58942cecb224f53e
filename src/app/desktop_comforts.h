// The reader comforts wired to the desktop host through its comfort hooks.
#pragma once

#include <functional>

#include "app/slot_controls.h"
#include "platform/sdl/desktop_hooks.h"
#include "reader/game_snapshot.h"
#include "reader/overlay_painter.h"
#include "reader/read_memory_file.h"
#include "reader/reader.h"
#include "reader/settings.h"
#include "reader/slot_screen_painter.h"
#include "reader/text_out.h"
#include "reader/voice.h"
#include "reader/voice_cues.h"

class DesktopComforts : public ComfortHooks {
public:
  // `notice`, when there is one, is shown first; `autoToggled` and `voiceToggled` hear of
  // each change the A and V keys make to auto-advance and to the voice; the settings screen
  // plays `settings`, which give the text speed, whether reading on goes over unread pages
  // and the text out turned on.
  DesktopComforts(ComfortHost &host, AutoTiming timing, bool autoOn, const std::string &notice,
                  std::function<void(bool on)> autoToggled, SettingsAccess &settings, Voice &voice,
                  std::function<void(bool on)> voiceToggled);
  // The pages read are written on leaving.
  ~DesktopComforts() override;
  DesktopComforts(const DesktopComforts &) = delete;
  DesktopComforts &operator=(const DesktopComforts &) = delete;

  bool TakeEvent(const SDL_Event &event) override;
  void AdjustKeys(BYTE keys[256]) override;
  void FrameEnded() override;
  bool HoldsGame() override { return reader_.Holds() || slots_.Screen().IsOpen(); }
  void QuestionAnswered() override { reader_.QuestionAnswered(); }
  void FileOpened(const char *utf8Name) override;
  void Notify(const std::string &utf8) override;
  void SettingsKey() override;
  bool OverlayChanged() override;
  PixelView DrawOver(const PixelView &picture) override;
  void QuestionShown(const std::string &utf8Text, const std::string &utf8Button) override;
  // Said aloud while the voice is on, stopping what it was saying: for the comforts' own
  // screens.
  void Speak(const std::string &utf8) { voice_.Speak(utf8); }
  uint32_t QuietFor() override { return gameStill_ ? reader_.QuietFor(SDL_GetTicks()) : 0; }
  // The page the slot screen opens on, and who hears of each page turned to.
  void RememberSlotPage(int page, std::function<void(int page)> turned) {
    slots_.RememberPage(page, std::move(turned));
  }

private:
  // What the reader asked for, done as a person would; true when the event was taken.
  bool Act(const ReaderAction &action);
  // C: the page's text, or the backlog's page under the pointer, onto the clipboard.
  void Copy();
  // The backlog's line Enter or a click chose, to go back to its page.
  std::optional<size_t> BacklogLineChosen(ReaderInput input);
  void VoiceKeys(ReaderInput input);
  void SayPointedPage();
  // What the reader has newly to say.
  void SayCues();
  // Why there is no voice, once that is known.
  void TellVoiceTrouble();
  // The reader hears where the pointer is over the picture.
  void Point();

  ComfortHost &host_;
  Reader reader_;
  std::function<void(bool on)> autoToggled_;
  OverlayPainter painter_;
  SlotScreenPainter slotPainter_;
  uint64_t drawn_ = 0;      // the reader's revision last drawn
  uint64_t slotsDrawn_ = 0; // the slot screen's
  bool slotsShown_ = false;
  ReadMemoryFile readMemory_;
  GameStateWatch watch_;
  bool gameStill_ = false; // the last frame changed nothing of the game
  TextOut textOut_;
  SlotControls slots_;
  GameView view_; // the game as the last frame left it
  Voice &voice_;
  std::function<void(bool on)> voiceToggled_;
  VoiceCues cues_;
};
