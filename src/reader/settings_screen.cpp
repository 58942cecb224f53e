/*
 * Turns keys and the pointer into moves of the focus and single steps of a setting. Step asks
 * Stepped for the changed settings and hands them to SettingsAccess, so the screen keeps no values
 * of its own. Opening, closing, a moved focus and a changed value each raise revision_.
 */
#include "reader/settings_screen.h"

#include <algorithm>
#include <optional>

#include "reader/setting_values.h"

SettingsScreen::SettingsScreen(SettingsAccess &access) : access_(&access) {
  // Pointers to the rows stay good because SettingRows returns one static, constant vector.
  for (const SettingRow &row : SettingRows())
    rows_.push_back(&row);
  waits_.assign(rows_.size(), false);
}

void SettingsScreen::Open() {
  open_ = true;
  ++revision_;
}

void SettingsScreen::Press(ScreenKey key) {
  switch (key) {
  case ScreenKey::Up:
    // Adding RowCount first keeps the remainder from going negative: with 18 rows, Up from row 0
    // gives 17.
    Focus((focused_ + RowCount() - 1) % RowCount());
    return;
  case ScreenKey::Down:
    Focus((focused_ + 1) % RowCount());
    return;
  case ScreenKey::Left:
  case ScreenKey::Right:
    Step(key == ScreenKey::Right ? 1 : -1, false);
    return;
  case ScreenKey::Enter:
    Step(1, true);
    return;
  case ScreenKey::Click: {
    // A click carries no place of its own and uses the last one PointerAt stored; the initial -1,
    // -1 is on no row.
    const int row = RowAt(pointerX_, pointerY_);
    if (row < 0)
      return;
    Focus(row);
    // With the value at 430 and a width of 28, x from 430 to 457 steps back; anywhere else in the
    // row, the label included, steps forward.
    const bool back =
        pointerX_ >= kSettingsValueLeft && pointerX_ < kSettingsValueLeft + kSettingsBackWidth;
    Step(back ? -1 : 1, true);
    return;
  }
  case ScreenKey::Close:
    open_ = false;
    ++revision_;
    return;
  }
}

void SettingsScreen::PointerAt(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  if (const int row = RowAt(x, y); row >= 0)
    Focus(row);
}

ScreenBox SettingsScreen::RowBox(int index) const {
  const int top = kSettingsRowsTop + index * kSettingsRowHeight;
  return {kSettingsLeft, top, kSettingsRight, top + kSettingsRowHeight};
}

int SettingsScreen::RowAt(int x, int y) const {
  for (int index = 0; index < RowCount(); ++index)
    if (RowBox(index).Contains(x, y))
      return index;
  return -1;
}

std::string SettingsScreen::Label(int index) const {
  const SettingRow &row = Row(index);
  return row.label ? std::string(row.label) + "  " + row.key : row.key;
}

std::string SettingsScreen::Value(int index) const {
  return ShownValue(Row(index), access_->Current(), *access_);
}

std::string SettingsScreen::FocusedText() const {
  std::string text = Label(focused_) + ": " + Value(focused_);
  return Waits(focused_) ? text + " (次回の起動から)" : text;
}

void SettingsScreen::Step(int step, bool wrap) {
  const std::optional<Settings> changed =
      Stepped(Row(focused_), access_->Current(), step, wrap, *access_);
  if (!changed)
    return;
  // Set afresh at each change, so a later change that applies at once clears the mark.
  waits_[focused_] = !access_->Change(*changed);
  ++revision_;
}

void SettingsScreen::Focus(int index) {
  if (index == focused_)
    return;
  focused_ = index;
  ++revision_;
}
