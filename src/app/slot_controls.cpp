/*
 * Turns the reader's inputs into saves, loads and steps back, all carried out by the slot keeper.
 * Handle gives every input to the slot screen while that is open; otherwise it picks out the slot
 * keys and the clicks on the game's command bar. A choice that needs the reader to act comes back
 * as a ReaderAction, at once or later from FrameEnded, which must run after each frame for the
 * keeper to go on. The automatic slot is kept from FrameEnded at choices and from Leaving, and
 * gives way whenever the keeper is busy.
 */
#include "app/slot_controls.h"

#include "input/pointer_areas.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "reader/slot_folder.h"

namespace {

constexpr uint32_t kSlotNoticeMs = 1000;

// The texts are UTF-8 here and code page 932 at the host; one that cannot be converted is asked as
// an empty text.
int Ask(ComfortHost &host, const std::string &utf8Text, const std::string &utf8Caption) {
  return host.Ask(Utf8ToCp932(utf8Text).value_or(""), Utf8ToCp932(utf8Caption).value_or(""));
}

bool OnBarButton(const GameView &view, ButtonRows rows) {
  return BarWorks(view) && view.mouseX >= kBarLeft && view.mouseX <= kBarRight &&
         view.mouseY >= rows.top && view.mouseY <= rows.bottom;
}

// A click on the command bar's タイトルへ or 終了: the game may end here.
bool LeavesByBar(const GameView &view) {
  return OnBarButton(view, kReturnButton) || OnBarButton(view, kLeaveButton);
}

// The row 保存 shares with the hide button included: with the screen, it hides nothing.
constexpr ButtonRows kSaveRows{kHideButton.bottom, kSaveButton.bottom};

} // namespace

bool SlotControls::Handle(ReaderInput input, Reader &reader, const GameView &view,
                          std::optional<ReaderAction> &action) {
  if (screen_.IsOpen())
    return HandleScreen(input, view, action);
  switch (input) {
  case ReaderInput::SaveSlots:
    OpenScreen(SlotScreenMode::Save, view);
    return true;
  case ReaderInput::LoadSlots:
    OpenScreen(SlotScreenMode::Load, view);
    return true;
  case ReaderInput::QuickSave:
    action = keeper_.Save(kQuickSlot, view);
    return true;
  case ReaderInput::QuickLoad:
    action = QuickLoad(view);
    return true;
  case ReaderInput::PageBack: {
    // The last page is the one being read, so with 5 pages this goes back to index 3. Fewer than 2
    // would wrap the unsigned subtraction; the key is then taken without effect.
    const size_t pages = reader.PagesRead().Pages().size();
    if (pages >= 2)
      action = keeper_.Back(pages - 2, view, reader.PagesRead());
    return true;
  }
  case ReaderInput::Click:
    if (OnBarButton(view, kSaveRows) || OnBarButton(view, kLoadButton)) {
      OpenScreen(OnBarButton(view, kLoadButton) ? SlotScreenMode::Load : SlotScreenMode::Save,
                 view);
      return true;
    }
    // The automatic slot is kept before the click goes on: false lets the game have it and act on
    // the button.
    if (LeavesByBar(view))
      Leaving(reader);
    return false;
  default:
    return false;
  }
}

void SlotControls::OpenScreen(SlotScreenMode mode, const GameView &view) {
  // Saving needs a working bar; loading is also open outside a game. In a game whose bar does not
  // work, neither opens.
  const bool canLoad = BarWorks(view) || !view.inGame;
  if (keeper_.Busy() || (mode == SlotScreenMode::Save ? !BarWorks(view) : !canLoad))
    return;
  screen_.Open(mode, page_);
}

void SlotControls::CloseScreen() {
  screen_.Close();
  // Compared before page_ is updated, so the listener hears once, at closing, and only of a
  // change: from 0 to 3 and back to 0 tells it nothing.
  if (screen_.Page() != page_ && pageTurned_)
    pageTurned_(screen_.Page());
  page_ = screen_.Page();
}

bool SlotControls::HandleScreen(ReaderInput input, const GameView &view,
                                std::optional<ReaderAction> &action) {
  using Move = SlotScreen::Move;
  switch (input) {
  case ReaderInput::Left:
    screen_.Go(Move::Left);
    break;
  case ReaderInput::Right:
    screen_.Go(Move::Right);
    break;
  case ReaderInput::Up:
    screen_.Go(Move::Up);
    break;
  case ReaderInput::Down:
    screen_.Go(Move::Down);
    break;
  case ReaderInput::PageUp:
  case ReaderInput::WheelUp:
    screen_.Go(Move::PageBack);
    break;
  case ReaderInput::PageDown:
  case ReaderInput::WheelDown:
    screen_.Go(Move::PageOn);
    break;
  case ReaderInput::Click: {
    const PicturePoint at = host_.PointerInPicture();
    // A click the screen does not accept chooses nothing, but is still kept from the game.
    if (screen_.PointAt(at.x, at.y))
      action = Choose(view);
    break;
  }
  case ReaderInput::Enter:
  case ReaderInput::Space:
    action = Choose(view);
    break;
  case ReaderInput::Escape:
  case ReaderInput::RightClick:
  case ReaderInput::BacklogButton:
  case ReaderInput::SaveSlots:
  case ReaderInput::LoadSlots:
    CloseScreen();
    break;
  case ReaderInput::Close:
    CloseScreen();
    // Not taken, so that closing the window goes on past the screen.
    return false;
  default:
    break;
  }
  return true;
}

void SlotControls::PointerMoved(int x, int y) {
  if (screen_.IsOpen())
    screen_.PointAt(x, y);
}

std::optional<ReaderAction> SlotControls::BackTo(size_t page, Reader &reader,
                                                 const GameView &view) {
  // Written as a sum because size() - 1 would wrap with no pages. Of 5 pages, page 4 is the last:
  // nothing is asked, and the reader only gets the Escape. Page 3 is asked about, and a refusal
  // returns before the Escape.
  const bool earlier = page + 1 < reader.PagesRead().Pages().size();
  if (earlier && Ask(host_, "このページに戻りますか？", "戻る") != IDOK)
    return std::nullopt;
  reader.Handle(ReaderInput::Escape, 0, 0);
  return earlier ? keeper_.Back(page, view, reader.PagesRead()) : std::nullopt;
}

// Overwriting and loading are asked first, as the game asks.
std::optional<ReaderAction> SlotControls::Choose(const GameView &view) {
  const SlotCell *cell = screen_.SelectedCell();
  if (!cell)
    return std::nullopt;
  const bool saving = screen_.Mode() == SlotScreenMode::Save;
  // An empty slot has nothing to load; the screen stays open for another choice.
  if (!saving && !cell->info)
    return std::nullopt;
  // A copy, so the name outlasts the question and the closing of the screen that owns the cell.
  const std::string slot = cell->slot;
  // Saving to an empty slot skips the question. A refusal leaves the screen open.
  if (cell->info && Ask(host_, saving ? "上書きしますか？" : "ロードしますか？",
                        saving ? "セーブ" : "ロード") != IDOK)
    return std::nullopt;
  CloseScreen();
  return saving ? keeper_.Save(slot, view) : keeper_.Load(slot, view);
}

std::optional<ReaderAction> SlotControls::QuickLoad(const GameView &view) {
  // All that would stop the load is checked before the question, so the player is not asked about
  // a quick save that is absent or cannot be loaded now.
  if (keeper_.Busy() || (view.inGame && !BarWorks(view)) ||
      !ReadSlotFile(SlotKeeper::SaveName(kQuickSlot), kMaxSaveFileBytes))
    return std::nullopt;
  if (Ask(host_, "クイックセーブをロードしますか？", "ロード") != IDOK)
    return std::nullopt;
  return keeper_.Load(kQuickSlot, view);
}

std::optional<ReaderAction> SlotControls::FrameEnded(const GameView &view, Reader &reader,
                                                     uint32_t now) {
  // The keeper goes first, so that KeepAtChoice sees Busy() as this frame left it.
  const SlotKeeper::Outcome outcome = keeper_.FrameEnded(view, reader, host_.Presented());
  if (!outcome.notice.empty())
    reader.Notify(outcome.notice, now, kSlotNoticeMs);
  KeepAtChoice(view, reader);
  return outcome.action;
}

// Once a choice page stands, so that its question can be taken again from there.
void SlotControls::KeepAtChoice(const GameView &view, const Reader &reader) {
  // A busy keeper returns before the page is noted below, so a later frame tries the same choice
  // again.
  if (!view.inGame || !view.choice || view.stage != 0 || keeper_.Busy())
    return;
  // A choice at record 40 standing for 100 frames is kept once. After another choice at record 55,
  // coming back to 40 keeps it anew.
  if (view.scenarioIndex == autoScenario_ && view.recordIndex == autoRecord_)
    return;
  autoScenario_ = view.scenarioIndex;
  autoRecord_ = view.recordIndex;
  keeper_.Keep(kAutoSlot, reader.PagesRead(), host_.Presented());
}

void SlotControls::Leaving(const Reader &reader) {
  // Unlike KeepAtChoice, this does not compare with the last choice kept: the pages are kept as
  // they stand now.
  if (!keeper_.Busy())
    keeper_.Keep(kAutoSlot, reader.PagesRead(), host_.Presented());
}
