// The settings screen: every row of the settings table with its value, one of them
// focused, changed by a step at a time. What a row shows and how it steps is its kind's;
// the values a text setting takes and the largest window come from outside. Each change
// goes at once to whoever plays the settings, which applies and remembers it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/settings.h"
#include "reader/settings_table.h"

// A value a text setting can take, and how the screen names it (UTF-8).
struct SettingChoice {
  std::string value;
  std::string shown;
};

// The settings in play.
class SettingsAccess {
public:
  virtual const Settings &Current() const = 0;
  // The settings with one value changed; false when it takes effect only at the next start.
  virtual bool Change(const Settings &changed) = 0;
  // The values a text setting steps through; none leaves it as it is.
  virtual std::vector<SettingChoice> Choices(const SettingRow &row) = 0;
  // The space a window may take on the desktop, frame left out.
  virtual SizeSetting::Pixels Desktop() = 0;
  // Changes with every change of the settings, by the screen or by a key.
  virtual uint64_t Revision() const = 0;

protected:
  ~SettingsAccess() = default;
};

// Where the screen stands in the picture (800 x 600), every bound exclusive on the right
// and bottom: a row each of the table, as many as fit above the hint.
struct ScreenBox {
  int left, top, right, bottom;
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};
inline constexpr int kSettingsRowsTop = 52;
inline constexpr int kSettingsRowHeight = 26;
inline constexpr int kSettingsRowsFit = 19; // between the title and the hint
inline constexpr int kSettingsLeft = 40;
inline constexpr int kSettingsRight = 760;
inline constexpr int kSettingsValueLeft = 430; // the value's ◀, a click there steps back
inline constexpr int kSettingsBackWidth = 28;
// The gear in the title's bottom right corner that opens the screen (the top right is
// the volume's), and the help's button that does.
inline constexpr ScreenBox kSettingsGear{762, 562, 792, 592};
inline constexpr ScreenBox kHelpSettingsButton{540, 536, 760, 566};

enum class ScreenKey { Up, Down, Left, Right, Enter, Click, Close };

// The largest window of the picture's shape within `desktop`.
SizeSetting::Pixels FittingWindow(SizeSetting::Pixels desktop);

class SettingsScreen {
public:
  explicit SettingsScreen(SettingsAccess &access);

  void Open();
  bool IsOpen() const { return open_; }
  void Press(ScreenKey key);
  // The pointer over the picture: the row under it takes the focus.
  void PointerAt(int x, int y);

  const Settings &Current() const { return access_->Current(); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const SettingRow &Row(int index) const { return *rows_[index]; }
  int Focused() const { return focused_; }
  // The row's place in the picture.
  ScreenBox RowBox(int index) const;
  // UTF-8: "音量  volume", and "50 %".
  std::string Label(int index) const;
  std::string Value(int index) const;
  // The row was changed and takes effect at the next start.
  bool Waits(int index) const { return waits_[index]; }
  // The focused row as one line, to be read aloud.
  std::string FocusedText() const;
  uint64_t Revision() const { return revision_ + access_->Revision(); }

private:
  // `wrap`: past either end to the other; else numbers stop at their ends.
  void Step(int step, bool wrap);
  void Focus(int index);
  int RowAt(int x, int y) const;

  SettingsAccess *access_;
  std::vector<const SettingRow *> rows_;
  std::vector<bool> waits_;
  bool open_ = false;
  int focused_ = 0;
  int pointerX_ = -1, pointerY_ = -1;
  uint64_t revision_ = 0;
};
