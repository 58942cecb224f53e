/*
 * Carries a save, a load or a step back over several frames by having the game do it through its
 * own buttons. Save, Load and Back fill pending_ and return the first action; FrameEnded then
 * gives the title's click when one is due, and Finish judges the result, copies the files and
 * frees the keeper. FileOpened has to report the files the game opens in between, because opened_
 * is how Finish knows that the game reached its save file. While one step is pending, further
 * requests are refused.
 */
#include "reader/slot_keeper.h"

#include <utility>

#include "input/pointer_areas.h"
#include "platform/files.h"
#include "reader/slot_folder.h"
#include "reader/slot_picture.h"
#include "reader/slot_record.h"
#include "save/save_file.h"

namespace {

constexpr int kBarX = (kBarLeft + kBarRight) / 2;
// Below the row the hide button shares with 保存.
constexpr int kSaveY = (kSaveButton.top + 1 + kSaveButton.bottom) / 2;
constexpr int kLoadY = (kLoadButton.top + kLoadButton.bottom) / 2;
constexpr int kTitleX = (kTitleMenuLeft + kTitleMenuRight) / 2;
constexpr int kContinueY = TitleRowTop(kTitleItemRows[1]) + kTitleRowUnit / 2;
// Frames the title has to take the pointer onto つづきから before the load is given up.
constexpr int kTitleFrames = 30;

// The backlog of the game's save file, when a slot's save or load left it there.
constexpr const char *kLastSave = "last";

ReaderAction ClickAnsweringOk(int x, int y) {
  return {ReaderAnswer::ClickAt, x, y, true};
}

} // namespace

bool BarWorks(const GameView &view) {
  return view.inGame && view.stage == 0 && !view.pictureOnly && !view.windowHidden;
}

std::optional<ReaderAction> SlotKeeper::Save(const std::string &slot, const GameView &view) {
  if (pending_ || !BarWorks(view))
    return std::nullopt;
  pending_ = Pending{Step::Save, slot, {}, std::nullopt, false};
  // An opening from before the click must not pass for this save.
  opened_ = false;
  return ClickAnsweringOk(kBarX, kSaveY);
}

std::optional<ReaderAction> SlotKeeper::Load(const std::string &slot, const GameView &view) {
  // Only the save text is required: without a backlog file the slot still loads, with an empty
  // text given to ParseBacklog.
  const std::optional<std::string> saveText = ReadSlotFile(SaveName(slot), kMaxSaveFileBytes);
  if (!saveText)
    return std::nullopt;
  const std::optional<std::string> log = ReadSlotFile(BacklogName(slot), kLargestSlotFile);
  return StartLoad({Step::Load, slot, ParseBacklog(log.value_or("")), std::nullopt, false},
                   *saveText, view);
}

std::optional<ReaderAction> SlotKeeper::Back(size_t index, const GameView &view,
                                             const Backlog &backlog) {
  // The last page is refused, as is any index when there are no pages: of five pages, 0 to 3 can
  // be gone back to.
  if (index + 1 >= backlog.Pages().size() || !view.inGame)
    return std::nullopt;
  std::vector<BacklogPage> pages = backlog.Upto(index + 1);
  // Copied out before the pages are moved into the pending step.
  const std::string saveText = pages.back().SaveText();
  return StartLoad({Step::Back, {}, std::move(pages), std::nullopt, false}, saveText, view);
}

std::optional<ReaderAction> SlotKeeper::StartLoad(Pending pending, const std::string &saveText,
                                                  const GameView &view) {
  // On the title the command bar is not used, so BarWorks matters only in the game.
  if (pending_ || (view.inGame && !BarWorks(view)))
    return std::nullopt;
  // Read before the next line overwrites the file, as this is the text Finish puts back. If that
  // write fails, nothing is left pending.
  pending.keep = ReadGameSave();
  if (!WriteGameSave(saveText))
    return std::nullopt;
  opened_ = false;
  pending.titleClickDue = !view.inGame;
  pending_ = std::move(pending);
  if (view.inGame)
    return ClickAnsweringOk(kBarX, kLoadY);
  // The title chooses an item by the pointer a frame saw: first the pointer, then the click.
  return ReaderAction{ReaderAnswer::PointGame, kTitleX, kContinueY};
}

bool SlotKeeper::Keep(const std::string &slot, const Backlog &backlog, const PixelView &picture) {
  if (backlog.Pages().empty())
    return false;
  return WriteSlot(slot, backlog.Pages().back().SaveText(), backlog, picture);
}

void SlotKeeper::FileOpened(const std::string &utf8Name) {
  if (utf8Name == kSaveFileName)
    opened_ = true;
}

SlotKeeper::Outcome SlotKeeper::FrameEnded(const GameView &view, Reader &reader,
                                           const PixelView &picture) {
  if (!pending_) {
    // With nothing pending, the game opened its save file by itself. The exchange runs before the
    // view is tested, so an opening on the title is not carried over to a later frame.
    if (std::exchange(opened_, false) && view.inGame)
      LoadedByTheGame(reader);
    return {};
  }
  // After a click has been handed out, the next frame's end already decides whether the step
  // worked.
  if (!pending_->titleClickDue)
    return Finish(view, reader, picture);
  // The 31st frame without the selection gives up. titleClickDue is still set then, which makes
  // Finish treat the load as failed and put the save file back.
  if (view.inGame || ++waited_ > kTitleFrames)
    return Finish(view, reader, picture);
  if (view.titleSelection != 2)
    return {};
  pending_->titleClickDue = false;
  return {ClickAnsweringOk(kTitleX, kContinueY), {}};
}

SlotKeeper::Outcome SlotKeeper::Finish(const GameView &view, Reader &reader,
                                       const PixelView &picture) {
  // Taken out and cleared first, so that the keeper is free again whichever way the step ends.
  Pending done = std::move(*pending_);
  pending_.reset();
  waited_ = 0;
  // The exchange stands first so that opened_ is cleared even when the title click was never sent.
  const bool opened = std::exchange(opened_, false) && !done.titleClickDue;
  if (done.step == Step::Save) {
    const std::optional<std::string> saved = opened ? ReadGameSave() : std::nullopt;
    if (saved && WriteSlot(done.slot, *saved, reader.PagesRead(), picture)) {
      KeepAsLast(*saved, reader.PagesRead());
      return {std::nullopt, "保存しました"};
    }
    return {std::nullopt, "保存できませんでした"};
  }
  // Both are needed: the save file was opened and the game is past the title.
  const bool loaded = opened && view.inGame;
  if (loaded && !done.pages.empty())
    reader.RestoreBacklog(std::move(done.pages));
  // Comes after RestoreBacklog, so that the backlog kept as the last one is that of the loaded
  // slot and not the one before it.
  if (loaded && done.step == Step::Load)
    if (const std::optional<std::string> save = ReadGameSave())
      KeepAsLast(*save, reader.PagesRead());
  // Going back leaves the reader's last save as it was; a load that did not happen too.
  if (done.keep && (done.step == Step::Back || !loaded))
    WriteGameSave(*done.keep);
  return {std::nullopt, loaded ? std::string() : "読み込めませんでした"};
}

void SlotKeeper::KeepAsLast(const std::string &saveText, const Backlog &backlog) {
  // The save text goes second and only after the backlog is written, because LoadedByTheGame takes
  // a matching save text as proof that the backlog belongs to it.
  if (WriteSlotFile(BacklogName(kLastSave), BacklogText(backlog.Pages())))
    WriteSlotFile(SaveName(kLastSave), saveText);
}

// つづきから: the backlog as it was, when the save file is the one a slot left.
void SlotKeeper::LoadedByTheGame(Reader &reader) {
  const std::optional<std::string> save = ReadGameSave();
  const std::optional<std::string> last = ReadSlotFile(SaveName(kLastSave), kMaxSaveFileBytes);
  // Two missing files would compare equal, so a missing save is ruled out first.
  if (!save || save != last)
    return;
  if (const std::optional<std::string> log = ReadSlotFile(BacklogName(kLastSave), kLargestSlotFile))
    reader.RestoreBacklog(ParseBacklog(*log));
}

bool SlotKeeper::WriteSlot(const std::string &slot, const std::string &saveText,
                           const Backlog &backlog, const PixelView &picture) {
  const std::string page = backlog.Pages().empty() ? std::string() : backlog.Pages().back().text;
  // The picture is optional: failing to make or write it does not fail the slot.
  if (const std::optional<std::string> png = SlotPicturePng(picture))
    WriteSlotFile(PictureName(slot), *png);
  // The save text is written last and the chain stops at the first failure. Load refuses a slot
  // without that file, so a new slot cut short is not loaded half written.
  return WriteSlotFile(BacklogName(slot), BacklogText(backlog.Pages())) &&
         WriteSlotFile(InfoName(slot), SlotInfoText(MakeSlotInfo(std::time(nullptr), page))) &&
         WriteSlotFile(SaveName(slot), saveText);
}
