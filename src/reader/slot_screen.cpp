/*
 * Reads one page of slots from their files and moves a selection over them. Opening the screen and
 * changing page both go through Turn, which sets the page, refills cells_ and then clamps the
 * selection to what was read. Because cells_ is filled just there, a file changed while its page
 * is shown appears after the next Turn. A change of page or selection raises revision_.
 */
#include "reader/slot_screen.h"

#include <algorithm>

#include "platform/files.h"
#include "reader/slot_folder.h"
#include "reader/slot_keeper.h"
#include "reader/slot_picture.h"

namespace {

constexpr size_t kLargestInfo = 1024;
constexpr size_t kLargestPicture = 256 << 10;

} // namespace

std::string NumberedSlot(int number) {
  const std::string digits = std::to_string(number);
  return "slot-" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits;
}

SlotCell ReadSlotCell(const std::string &slot, const std::string &label) {
  SlotCell cell{slot, label, std::nullopt, {}};
  // The save file alone decides whether a slot is filled; without it the description and picture
  // are not looked at.
  if (!ReadSlotFile(SlotKeeper::SaveName(slot), kMaxSaveFileBytes))
    return cell;
  const std::optional<std::string> info = ReadSlotFile(SlotKeeper::InfoName(slot), kLargestInfo);
  cell.info = info ? ParseSlotInfo(*info) : std::nullopt;
  // A filled slot needs some info, as a cell without any counts as empty; hence the placeholder
  // date.
  if (!cell.info)
    cell.info = SlotInfo{"----/--/-- --:--", ""};
  if (const std::optional<std::string> png =
          ReadSlotFile(SlotKeeper::PictureName(slot), kLargestPicture))
    cell.picture = ReadSlotPicture(*png);
  return cell;
}

int SlotScreen::Pages() const {
  // Loading, a last page holds the quick and the automatic slot.
  return mode_ == SlotScreenMode::Load ? kNumberedPages + 1 : kNumberedPages;
}

void SlotScreen::Open(SlotScreenMode mode, int page) {
  open_ = true;
  // Set before Pages() is asked, which depends on it: page 5 stays 5 to load but is clamped to 4
  // to save.
  mode_ = mode;
  Turn(std::clamp(page, 0, Pages() - 1), 0);
}

const SlotCell *SlotScreen::SelectedCell() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(cells_.size()))
    return nullptr;
  return &cells_[static_cast<size_t>(selected_)];
}

void SlotScreen::Turn(int page, int selected) {
  // Adding Pages() first lets -1 wrap: with six pages, (-1 + 6) % 6 is 5.
  page_ = (page + Pages()) % Pages();
  ReadPage();
  selected_ = std::clamp(selected, 0, static_cast<int>(cells_.size()) - 1);
  ++revision_;
}

void SlotScreen::ReadPage() {
  cells_.clear();
  if (page_ == kNumberedPages) {
    cells_.push_back(ReadSlotCell("quick", "クイック"));
    cells_.push_back(ReadSlotCell("auto", "オート"));
    return;
  }
  for (int i = 0; i < kPerPage; ++i) {
    const int number = page_ * kPerPage + i + 1;
    cells_.push_back(ReadSlotCell(NumberedSlot(number), std::to_string(number)));
  }
}

void SlotScreen::Go(Move move) {
  const int count = static_cast<int>(cells_.size());
  switch (move) {
  case Move::Left:
    // Asks for cell 11 of the page before; on the page of two cells Turn clamps that to 1.
    if (selected_ == 0)
      return Turn(page_ - 1, kPerPage - 1);
    selected_ -= 1;
    break;
  case Move::Right:
    if (selected_ + 1 >= count)
      return Turn(page_ + 1, 0);
    selected_ += 1;
    break;
  case Move::Up:
    selected_ = std::max(0, selected_ - kColumns);
    break;
  case Move::Down:
    selected_ = std::min(count - 1, selected_ + kColumns);
    break;
  case Move::PageBack:
    return Turn(page_ - 1, selected_);
  case Move::PageOn:
    return Turn(page_ + 1, selected_);
  }
  ++revision_;
}

bool SlotScreen::PointAt(int x, int y) {
  const int column = (x - kCellLeft) / kCellWidth;
  const int row = (y - kCellTop) / kCellHeight;
  // The left and top edges are tested on x and y themselves, because division rounds towards zero:
  // x = 29 would give -1 / 190, column 0.
  if (x < kCellLeft || y < kCellTop || column >= kColumns || row >= kRows)
    return false;
  const int index = row * kColumns + column;
  if (index >= static_cast<int>(cells_.size()))
    return false;
  if (index != selected_) {
    selected_ = index;
    ++revision_;
  }
  return true;
}
