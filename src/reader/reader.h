// The reader comforts of the desktop: what each key, button and wheel notch means
// beyond the game's own input, the backlog, auto-advance, the help, a notice and the
// text speed. It
// acts only as a person would, through the Enter level the game reads and the leave
// question the right button asks, or by holding the game while something covers it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/auto_advance.h"
#include "reader/backlog.h"
#include "reader/game_view.h"
#include "reader/page_keys.h"
#include "reader/read_tracker.h"
#include "reader/settings_screen.h"
#include "reader/targets.h"
#include "reader/text_reveal.h"

enum class ReaderInput {
  Enter,
  Space,
  PageDown,
  Down,
  PageUp,
  Up,
  Left,
  Right,
  KeyUp, // the release of any of the above
  WheelDown,
  WheelUp,
  CtrlDown,
  CtrlUp,
  Escape,
  AutoKey,
  HelpKey,
  BacklogButton, // opens the backlog, or closes it
  HideKey,       // hides the message window, or shows it
  OtherKey,
  Click,
  RightClick,
  Close, // the window's close button
  FocusLost,
  CopyKey, // the page's text onto the clipboard
  // The slots' (app/slot_controls.h): the reader itself passes them by.
  SaveSlots,
  LoadSlots,
  QuickSave,
  QuickLoad,
  PageBack,
  VoiceKey,   // self-voicing on or off
  AgainKey,   // the page read aloud again
  MenuButton, // a pad's Start: the help, or held the settings screen
};

enum class ReaderAnswer {
  Pass,        // the game sees the input as it came
  Take,        // the game does not see it
  AskLeave,    // taken; the game is to ask the leave question
  MovePointer, // taken; the pointer goes to (x, y)
  Click,       // taken; a click where the pointer is
  PointGame,   // taken; the game alone hears of the pointer at (x, y), the system's stays
  ClickAt,     // a click at (x, y), then the game hears of the system's pointer again
  TwoClicksAt, // two clicks at (x, y), then the game hears of the system's pointer again
  Copy,        // taken; the page's text (the backlog's under the pointer) to the clipboard
};

struct ReaderAction {
  ReaderAnswer answer;
  int x = 0;
  int y = 0;
  // The question the game asks on it is answered OK, as a person would (a save, a load).
  bool answersOk = false;
};

enum class Cover { None, Backlog, Help, Settings };

class Reader {
public:
  static constexpr int kBacklogRows = 16;
  static constexpr uint32_t kNoticeMs = 2000;
  // The longest a still game goes without a frame, should anything be missed.
  static constexpr uint32_t kLongestQuietMs = 500;
  // A pad's Start held this long opens the settings screen instead of the help.
  static constexpr uint32_t kMenuHeldMs = 1000;

  explicit Reader(AutoTiming timing = {}, bool autoOn = false) : auto_(timing) {
    auto_.SetOn(autoOn);
  }

  // `key` tells keys apart for their releases.
  ReaderAction Handle(ReaderInput input, int key, uint32_t now);
  // After each frame, with the game as it left it; what the reader does now, if anything
  // (the click that takes the answer Enter asked for, once the game has it under its pointer).
  std::optional<ReaderAction> FrameEnded(const GameView &view, uint32_t now);
  // A frame about to be shown, with the game as it drew it: a new page comes from the
  // frame that first shows it.
  void Presenting(const GameView &view, uint32_t now);
  // A keyboard read by the game: whether Enter is down for it.
  bool EnterDown(uint32_t now);
  // Characters a second a new page comes at; 0 shows it whole.
  void SetTextSpeed(int perSecond);
  // A file the game opened (its name in UTF-8): the save file read by a load.
  void FileOpened(const std::string &utf8Name);
  // A question was answered, by a click or a key.
  void QuestionAnswered();
  void Notify(const std::string &utf8, uint32_t now, uint32_t forMs = kNoticeMs);
  // The settings screen, played by `access`; without it there is none.
  void AllowSettings(SettingsAccess &access);
  // F2: the settings screen opens, or closes.
  void SettingsKey();
  // The pointer over a pixel of the picture, as the host last saw it.
  void PointerAt(int x, int y);
  void Tick(uint32_t now);
  // How long from `now` a game whose last frame changed nothing can go without a frame,
  // input aside: 0 while the next frame may still change something, the game's (a
  // transition or a timed hold counting the time) or the reader's (a page to turn, a
  // notice to take down).
  uint32_t QuietFor(uint32_t now) const;

  bool Holds() const { return cover_ != Cover::None; }
  Cover Covering() const { return cover_; }
  bool AutoOn() const { return auto_.On(); }
  // The answer the reader's arrows highlight on this choice page, 1 to 3; 0 for none.
  int PickedAnswer() const { return picked_; }
  int ChoiceCount() const { return last_.choiceCount; }
  // Auto turns pages only in a game: the title shows no mark, even with auto remembered.
  bool ShowsAutoMark() const { return auto_.On() && last_.inGame; }
  const Backlog &PagesRead() const { return backlog_; }
  // The pages read in this story, across runs.
  ReadTracker &Reading() { return reading_; }
  // The game as the last frame left it, a choice page's question taken from the backlog.
  const GameView &LastView() const { return last_; }
  // After a load a slot or going back made: the backlog as it was there.
  void RestoreBacklog(std::vector<BacklogPage> pages) { backlog_.Restore(std::move(pages), last_); }
  // The backlog's lines as open, and the first of them shown.
  const std::vector<std::string> &BacklogLines() const { return lines_; }
  int FirstBacklogLine() const;
  // The page (Shift-JIS, with its markers) on the open backlog's row `row`; null for none.
  const BacklogPage *BacklogPageAtRow(int row) const;
  const std::string &Notice() const { return notice_; }
  const TextReveal &Reveal() const { return reveal_; }
  // The settings screen while it is open, else null.
  const SettingsScreen *SettingsShown() const;
  // The gear that opens the settings screen, on the title.
  bool ShowsGear() const { return settings_ && !last_.inGame && cover_ == Cover::None; }
  // The command bar's button under the pointer, outlined.
  std::optional<Target> OutlinedButton() const;
  // Changes with everything drawn over the game.
  uint64_t Revision() const { return revision_ + (settings_ ? settings_->Revision() : 0); }

private:
  ReaderAnswer HandleCovered(ReaderInput input);
  ReaderAnswer HandleBacklog(ReaderInput input);
  ReaderAnswer HandleHelp(ReaderInput input);
  ReaderAnswer HandleSettings(ReaderInput input);
  // Auto-advance, the text speed and skip_unread as the settings screen left them.
  void TakeScreenSettings();
  // The outlined button is drawn anew when it changes.
  void OutlineSeen();
  ReaderAction HandlePlay(ReaderInput input, int key, uint32_t now);
  // A press, a notch or a click on the page while it is coming: shown whole, nothing turned.
  bool ShowWhole(ReaderInput input, int key, uint32_t now);
  void ObservePage(const GameView &view, uint32_t now);
  // Arrows and the d-pad: nothing when they mean something else here.
  std::optional<ReaderAction> Navigate(ReaderInput input);
  // Up and down among a choice's answers: the reader's own highlight, the pointer stays.
  void Pick(int step);
  // A fresh press at a choice: the answer picked, else the one under the pointer.
  ReaderAction TakeAnswer();
  std::optional<ReaderAction> AnswerDue(const GameView &view);
  ReaderAction HideOrShow() const;
  ReaderAction StopSkip(const GameView &view) const;
  void ChoicePageSeen(const GameView &view);
  void StopAuto();
  // Enter: a click on a title item, or on the button the arrows went to.
  bool EnterClicks() const;
  void Open(Cover cover);
  void Scroll(int lines);
  void Changed() { ++revision_; }

  PageKeys keys_;
  AutoAdvance auto_;
  Backlog backlog_;
  TextReveal reveal_;
  ReadTracker reading_;
  GameView last_;
  Cover cover_ = Cover::None;
  std::vector<std::string> lines_;
  int scroll_ = 0; // lines above the newest
  std::string notice_;
  uint32_t noticeUntil_ = 0;
  uint64_t revision_ = 0;
  bool saveOpened_ = false;
  std::optional<Target> navigated_; // where the arrows last put the pointer
  int picked_ = 0;
  // The answer Enter is taking: the game was told of the pointer on it, the click is to
  // follow once the game has it chosen; `arrived_` once the game had the pointer there.
  int taking_ = 0;
  std::optional<Target> takingAt_;
  bool arrived_ = false;
  std::optional<SettingsScreen> settings_;
  int pointerX_ = -1, pointerY_ = -1;
  std::optional<int> outlinedTop_; // the outlined button's top row, as last drawn
  // The pad's Start, down and not yet acted on.
  bool menuHeld_ = false;
  int menuKey_ = 0;
  uint32_t menuSince_ = 0;
};
