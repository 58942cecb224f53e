#include "reader/reader.h"

#include <algorithm>
#include <utility>

#include "save/save_file.h"

namespace {

constexpr int kWheelLines = 3;

bool IsPageKey(ReaderInput input) {
  return input == ReaderInput::Enter || input == ReaderInput::Space ||
         input == ReaderInput::PageDown || input == ReaderInput::Down;
}

bool OpensBacklog(ReaderInput input) {
  return input == ReaderInput::WheelUp || input == ReaderInput::PageUp || input == ReaderInput::Up;
}

// What shows a hidden message window again, and turns nothing.
bool ShowsWindow(ReaderInput input) {
  return IsPageKey(input) || input == ReaderInput::WheelDown;
}

bool IsPressOrClick(ReaderInput input) {
  return input != ReaderInput::KeyUp && input != ReaderInput::CtrlUp &&
         input != ReaderInput::FocusLost;
}

// The save file is opened to save and to load; only a load moves the game to a page.
bool Loaded(const GameView &before, const GameView &now) {
  return now.inGame && (!before.inGame || before.scenarioIndex != now.scenarioIndex ||
                        before.recordIndex != now.recordIndex);
}

} // namespace

ReaderAction Reader::Handle(ReaderInput input, int key, uint32_t now) {
  if (input == ReaderInput::FocusLost) {
    keys_.Stop();
    menuHeld_ = false;
    return {ReaderAnswer::Pass};
  }
  if (cover_ != Cover::None)
    return {HandleCovered(input)};
  return HandlePlay(input, key, now);
}

void Reader::StopAuto() {
  if (!auto_.On())
    return;
  auto_.SetOn(false);
  Changed();
}

ReaderAnswer Reader::HandleCovered(ReaderInput input) {
  if (input == ReaderInput::Close) {
    Open(Cover::None);
    return last_.inGame ? ReaderAnswer::AskLeave : ReaderAnswer::Pass;
  }
  if (cover_ == Cover::Backlog)
    return HandleBacklog(input);
  if (cover_ == Cover::Settings)
    return HandleSettings(input);
  return HandleHelp(input);
}

// Any press closes the help; a click on its button opens the settings screen.
ReaderAnswer Reader::HandleHelp(ReaderInput input) {
  if (input == ReaderInput::Click && settings_ &&
      kHelpSettingsButton.Contains(pointerX_, pointerY_))
    Open(Cover::Settings);
  else if (IsPressOrClick(input))
    Open(Cover::None);
  return ReaderAnswer::Take;
}

ReaderAnswer Reader::HandleBacklog(ReaderInput input) {
  switch (input) {
  case ReaderInput::Up:
    Scroll(1);
    break;
  case ReaderInput::WheelUp:
    Scroll(kWheelLines);
    break;
  case ReaderInput::PageUp:
    Scroll(kBacklogRows - 1);
    break;
  case ReaderInput::Down:
    Scroll(-1);
    break;
  case ReaderInput::WheelDown:
    Scroll(-kWheelLines);
    break;
  case ReaderInput::PageDown:
    Scroll(-(kBacklogRows - 1));
    break;
  case ReaderInput::Escape:
  case ReaderInput::Click:
  case ReaderInput::RightClick:
  case ReaderInput::BacklogButton:
    Open(Cover::None);
    break;
  case ReaderInput::CopyKey:
    return ReaderAnswer::Copy;
  default:
    break;
  }
  return ReaderAnswer::Take;
}

ReaderAction Reader::HandlePlay(ReaderInput input, int key, uint32_t now) {
  const bool playing = last_.inGame;
  if (playing && last_.windowHidden && ShowsWindow(input))
    return {ReaderAnswer::Click};
  if (input == ReaderInput::HideKey)
    return HideOrShow();
  if (const std::optional<ReaderAction> move = Navigate(input))
    return *move;
  if (input == ReaderInput::Enter && EnterClicks()) {
    navigated_.reset();
    return {ReaderAnswer::Click};
  }
  const bool answering = playing && last_.choice && !last_.pictureOnly;
  if (answering && (input == ReaderInput::Up || input == ReaderInput::Down)) {
    Pick(input == ReaderInput::Down ? 1 : -1);
    return {ReaderAnswer::Take};
  }
  if (answering && (IsPageKey(input) || input == ReaderInput::WheelDown))
    return input == ReaderInput::WheelDown ? ReaderAction{ReaderAnswer::Take} : TakeAnswer();
  if (ShowWhole(input, key, now))
    return {ReaderAnswer::Take};
  if (IsPageKey(input)) {
    if (playing)
      keys_.Press(key, now, last_.stage == 0);
    return {ReaderAnswer::Take};
  }
  if (OpensBacklog(input) || input == ReaderInput::BacklogButton) {
    if (playing && !backlog_.Pages().empty()) {
      StopAuto();
      Open(Cover::Backlog);
    }
    return {ReaderAnswer::Take};
  }
  switch (input) {
  case ReaderInput::KeyUp:
    if (menuHeld_ && key == menuKey_) {
      menuHeld_ = false;
      Open(Cover::Help);
    }
    keys_.Release(key);
    return {ReaderAnswer::Take};
  case ReaderInput::MenuButton:
    menuHeld_ = true;
    menuKey_ = key;
    menuSince_ = now;
    return {ReaderAnswer::Take};
  case ReaderInput::WheelDown:
    if (playing && last_.stage == 0)
      keys_.Turn();
    return {ReaderAnswer::Take};
  case ReaderInput::CtrlDown:
  case ReaderInput::CtrlUp:
    keys_.SetReadOn(input == ReaderInput::CtrlDown);
    return {ReaderAnswer::Take};
  case ReaderInput::Escape:
    return {playing ? ReaderAnswer::AskLeave : ReaderAnswer::Take};
  case ReaderInput::Close:
    return {playing ? ReaderAnswer::AskLeave : ReaderAnswer::Pass};
  case ReaderInput::AutoKey:
    auto_.Toggle();
    Changed();
    return {ReaderAnswer::Take};
  case ReaderInput::HelpKey:
    Open(Cover::Help);
    return {ReaderAnswer::Take};
  case ReaderInput::CopyKey:
    return {ReaderAnswer::Copy};
  case ReaderInput::VoiceKey:
  case ReaderInput::AgainKey:
    return {ReaderAnswer::Take};
  case ReaderInput::Click:
    if (ShowsGear() && kSettingsGear.Contains(pointerX_, pointerY_)) {
      Open(Cover::Settings);
      return {ReaderAnswer::Take};
    }
    if (playing)
      StopAuto();
    return {ReaderAnswer::Pass};
  default:
    return {ReaderAnswer::Pass};
  }
}

bool Reader::ShowWhole(ReaderInput input, int key, uint32_t now) {
  if (!reveal_.Revealing())
    return false;
  if (IsPageKey(input)) {
    // Held, it repeats as on any page.
    keys_.Press(key, now, false);
  } else if (input == ReaderInput::Click && !TargetUnderPointer(last_)) {
    StopAuto();
  } else if (input != ReaderInput::WheelDown) {
    // The command bar's buttons do what they do.
    return false;
  }
  reveal_.ShowAll(now);
  Changed();
  return true;
}

void Reader::Pick(int step) {
  const int count = last_.choiceCount;
  if (count < 1)
    return;
  const int from = picked_ ? picked_ : last_.selectedChoice;
  if (from == 0)
    picked_ = step > 0 ? 1 : count;
  else
    picked_ = (from - 1 + step + count) % count + 1;
  Changed();
}

// The answer goes as a person's would: the pointer onto it, and once the game has it
// chosen, the click (AnswerDue). The reader's pointer is told back afterwards.
ReaderAction Reader::TakeAnswer() {
  if (takingAt_)
    return {ReaderAnswer::Take};
  if (picked_ == 0 || picked_ == last_.selectedChoice)
    return {last_.selectedChoice ? ReaderAnswer::Click : ReaderAnswer::Take};
  const std::optional<Target> target = AnswerTarget(last_, picked_);
  if (!target)
    return {ReaderAnswer::Take};
  taking_ = picked_;
  takingAt_ = target;
  arrived_ = false;
  return {ReaderAnswer::PointGame, target->x, target->y};
}

std::optional<ReaderAction> Reader::AnswerDue(const GameView &view) {
  if (!takingAt_)
    return std::nullopt;
  const Target at = *takingAt_;
  if (view.mouseX != at.x || view.mouseY != at.y) {
    // The person moved the pointer since: what it is on now is theirs.
    if (arrived_)
      takingAt_.reset();
    return std::nullopt;
  }
  arrived_ = true;
  if (view.stage != 0 || view.selectedChoice != taking_)
    return std::nullopt;
  takingAt_.reset();
  return ReaderAction{ReaderAnswer::ClickAt, at.x, at.y};
}

// As the 隠 button hides it; a click anywhere shows it again.
ReaderAction Reader::HideOrShow() const {
  if (!last_.inGame)
    return {ReaderAnswer::Take};
  if (last_.windowHidden)
    return {ReaderAnswer::Click};
  if (last_.stage != 0 || last_.pictureOnly)
    return {ReaderAnswer::Take};
  const Target hide = HideButtonTarget();
  return {ReaderAnswer::ClickAt, hide.x, hide.y};
}

// A click stops the game's skip. In a transition it does nothing more; on a still page it
// would turn the page too, so it goes to 隠 instead, and a second click shows the window
// again. A picture-only page has no 隠: there the click stops the skip a page on, as a
// person's would.
ReaderAction Reader::StopSkip(const GameView &view) const {
  if (view.stage != 0 || view.pictureOnly)
    return {ReaderAnswer::Click};
  const Target hide = HideButtonTarget();
  return {ReaderAnswer::TwoClicksAt, hide.x, hide.y};
}

// Left and right always; up and down on the title, where they turn no page and open no
// backlog.
std::optional<ReaderAction> Reader::Navigate(ReaderInput input) {
  const bool upDown = !last_.inGame;
  int step = 0;
  if (input == ReaderInput::Right || (upDown && input == ReaderInput::Down))
    step = 1;
  else if (input == ReaderInput::Left || (upDown && input == ReaderInput::Up))
    step = -1;
  else
    return std::nullopt;
  // In a game the pointer goes among the command bar's buttons; a choice's answers are
  // the reader's own highlight's (Pick).
  GameView bar = last_;
  bar.choice = false;
  const std::optional<Target> target = NextTarget(bar, step);
  if (!target)
    return ReaderAction{ReaderAnswer::Take};
  navigated_ = target;
  // Where the game will have it once the move has been handled.
  last_.mouseX = target->x;
  last_.mouseY = target->y;
  return ReaderAction{ReaderAnswer::MovePointer, target->x, target->y};
}

// In a game Enter keeps its own meaning (a page, or the answer under the pointer)
// except on a command-bar button the arrows went to, while the pointer stays on it.
bool Reader::EnterClicks() const {
  const std::optional<Target> target = TargetUnderPointer(last_);
  if (!target)
    return false;
  if (!last_.inGame)
    return true;
  return target->barButton && navigated_ && navigated_->left == target->left &&
         navigated_->top == target->top;
}

void Reader::Open(Cover cover) {
  if (settings_ && settings_->IsOpen() && cover != Cover::Settings)
    settings_->Press(ScreenKey::Close);
  if (settings_ && cover == Cover::Settings)
    settings_->Open();
  cover_ = cover;
  keys_.Stop();
  menuHeld_ = false;
  if (cover == Cover::Backlog) {
    lines_ = backlog_.Lines();
    scroll_ = 0;
  } else {
    lines_.clear();
  }
  Changed();
}

void Reader::Scroll(int lines) {
  if (lines < 0 && scroll_ == 0) {
    Open(Cover::None);
    return;
  }
  const int most = std::max(0, static_cast<int>(lines_.size()) - kBacklogRows);
  scroll_ = std::clamp(scroll_ + lines, 0, most);
  Changed();
}

int Reader::FirstBacklogLine() const {
  return std::max(0, static_cast<int>(lines_.size()) - kBacklogRows - scroll_);
}

const BacklogPage *Reader::BacklogPageAtRow(int row) const {
  if (cover_ != Cover::Backlog || row < 0 || row >= kBacklogRows)
    return nullptr;
  return backlog_.PageAtLine(static_cast<size_t>(FirstBacklogLine() + row));
}

// A choice page starts with nothing picked, whatever the last one had.
void Reader::ChoicePageSeen(const GameView &view) {
  const bool samePage = view.choice && last_.choice && view.scenarioIndex == last_.scenarioIndex &&
                        view.recordIndex == last_.recordIndex && view.inGame == last_.inGame;
  if (samePage)
    return;
  if (picked_)
    Changed();
  picked_ = 0;
  taking_ = 0;
  takingAt_.reset();
}

std::optional<ReaderAction> Reader::FrameEnded(const GameView &view, uint32_t now) {
  if (std::exchange(saveOpened_, false) && Loaded(last_, view))
    backlog_.Restart(view);
  backlog_.Observe(view);
  if (view.inGame != last_.inGame)
    Changed();
  ChoicePageSeen(view);
  last_ = view;
  if (view.choice)
    last_.question = backlog_.PageBefore(view);
  ObservePage(view, now);
  OutlineSeen();
  Tick(now);
  // Auto-advance counts from the end of the page's coming.
  if (auto_.Due(view, cover_ != Cover::None || reveal_.Revealing(), now))
    keys_.Turn();
  if (reading_.SkipToStop(view))
    return StopSkip(view);
  return AnswerDue(view);
}

void Reader::Presenting(const GameView &view, uint32_t now) {
  ObservePage(view, now);
  Tick(now);
}

// Pages read on with Ctrl or skipped by the game come whole; one not read before, where
// they stop, comes as any.
void Reader::ObservePage(const GameView &view, uint32_t now) {
  reading_.Observe(view);
  reveal_.Observe(view, now, (keys_.ReadingOn() || view.skipping) && !reading_.StopsHere());
}

bool Reader::EnterDown(uint32_t now) {
  // A held key or Ctrl stops at a choice and on a hidden window: only a fresh press acts
  // there. Ctrl stops on a page not read before too.
  const bool stopped = last_.choice || last_.windowHidden;
  const bool down = cover_ == Cover::None && keys_.EnterDown(now, stopped, reading_.StopsHere());
  // A repeat or a notch while the page comes shows it whole; Ctrl reads on, where it may.
  const bool readsOn = keys_.ReadingOn() && !reading_.StopsHere();
  if (down && reveal_.Revealing() && !readsOn) {
    reveal_.ShowAll(now);
    Changed();
    return false;
  }
  return down;
}

void Reader::SetTextSpeed(int perSecond) {
  reveal_.SetSpeed(perSecond);
  Changed();
}

void Reader::FileOpened(const std::string &utf8Name) {
  if (utf8Name == kSaveFileName)
    saveOpened_ = true;
}

void Reader::QuestionAnswered() {
  keys_.Stop();
  Changed();
}

void Reader::Notify(const std::string &utf8, uint32_t now, uint32_t forMs) {
  notice_ = utf8;
  noticeUntil_ = now + forMs;
  Changed();
}

uint32_t Reader::QuietFor(uint32_t now) const {
  if (last_.stage != 0 || auto_.On() || !keys_.Idle() || cover_ != Cover::None || menuHeld_)
    return 0;
  // The next glyph to come, or the page-end mark's next blink.
  const uint32_t quiet = std::min(kLongestQuietMs, reveal_.NextChangeIn(now));
  if (notice_.empty())
    return quiet;
  const int32_t left = static_cast<int32_t>(noticeUntil_ - now);
  return static_cast<uint32_t>(std::clamp<int32_t>(left, 0, static_cast<int32_t>(quiet)));
}

void Reader::Tick(uint32_t now) {
  if (reveal_.Update(now))
    Changed();
  if (menuHeld_ && now - menuSince_ >= kMenuHeldMs) {
    menuHeld_ = false;
    if (settings_)
      Open(Cover::Settings);
  }
  if (!notice_.empty() && static_cast<int32_t>(now - noticeUntil_) >= 0) {
    notice_.clear();
    Changed();
  }
}
