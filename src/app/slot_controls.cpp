#include "app/slot_controls.h"

#include "input/pointer_areas.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "reader/slot_folder.h"

namespace {

constexpr uint32_t kSlotNoticeMs = 1000;

// A click on the command bar's タイトルへ or 終了: the game may end here.
bool LeavesByBar(const GameView &view) {
  const bool onBar = view.mouseX >= kBarLeft && view.mouseX <= kBarRight;
  const auto in = [&](ButtonRows rows) {
    return view.mouseY >= rows.top && view.mouseY <= rows.bottom;
  };
  return BarWorks(view) && onBar && (in(kReturnButton) || in(kLeaveButton));
}

} // namespace

bool SlotControls::Handle(ReaderInput input, Reader &reader, const GameView &view,
                          std::optional<ReaderAction> &action) {
  switch (input) {
  case ReaderInput::QuickSave:
    action = keeper_.Save(kQuickSlot, view);
    return true;
  case ReaderInput::QuickLoad:
    action = QuickLoad(view);
    return true;
  case ReaderInput::PageBack: {
    const size_t pages = reader.PagesRead().Pages().size();
    if (pages >= 2)
      action = keeper_.Back(pages - 2, view, reader.PagesRead());
    return true;
  }
  case ReaderInput::Click:
    if (LeavesByBar(view))
      Leaving(reader);
    return false;
  default:
    return false;
  }
}

std::optional<ReaderAction> SlotControls::QuickLoad(const GameView &view) {
  if (keeper_.Busy() || (view.inGame && !BarWorks(view)) ||
      !ReadSlotFile(SlotKeeper::SaveName(kQuickSlot), kMaxSaveFileBytes))
    return std::nullopt;
  if (host_.Ask("クイックセーブをロードしますか？", "ロード") != IDOK)
    return std::nullopt;
  return keeper_.Load(kQuickSlot, view);
}

std::optional<ReaderAction> SlotControls::FrameEnded(const GameView &view, Reader &reader,
                                                     uint32_t now) {
  const SlotKeeper::Outcome outcome = keeper_.FrameEnded(view, reader, host_.Presented());
  if (!outcome.notice.empty())
    reader.Notify(outcome.notice, now, kSlotNoticeMs);
  KeepAtChoice(view, reader);
  return outcome.action;
}

// Once a choice page stands, so that its question can be taken again from there.
void SlotControls::KeepAtChoice(const GameView &view, const Reader &reader) {
  if (!view.inGame || !view.choice || view.stage != 0 || keeper_.Busy())
    return;
  if (view.scenarioIndex == autoScenario_ && view.recordIndex == autoRecord_)
    return;
  autoScenario_ = view.scenarioIndex;
  autoRecord_ = view.recordIndex;
  keeper_.Keep(kAutoSlot, reader.PagesRead(), host_.Presented());
}

void SlotControls::Leaving(const Reader &reader) {
  if (!keeper_.Busy())
    keeper_.Keep(kAutoSlot, reader.PagesRead(), host_.Presented());
}
