/*
 * Carries the settings screen's state into the reader and keeps the command bar's outline current.
 * An input is turned into a screen key and pressed on the screen, then the resulting values are
 * copied into auto-advance, the text reveal and the read tracker. The screen counts as shown only
 * while the cover is Settings, so closing it also means clearing the cover.
 */
#include <optional>

#include "reader/reader.h"
#include "reader/screen_keys.h"

// The reader's settings screen and the command bar's outline.

ReaderAnswer Reader::HandleSettings(ReaderInput input) {
  const std::optional<ScreenKey> key = ScreenKeyFor(input);
  if (!key)
    return ReaderAnswer::Take;
  settings_->Press(*key);
  TakeScreenSettings();
  // The press itself may have closed the screen; the cover has to follow, or the game would stay
  // held.
  if (!settings_->IsOpen())
    Open(Cover::None);
  return ReaderAnswer::Take;
}

void Reader::TakeScreenSettings() {
  const Settings &now = settings_->Current();
  auto_.SetTiming(
      {static_cast<uint32_t>(now.autoDelayMs), static_cast<uint32_t>(now.autoPerCharMs)});
  reveal_.SetSpeed(now.textSpeed);
  reading_.SkipUnread(now.skipUnread);
  if (now.autoAdvance != auto_.On()) {
    auto_.SetOn(now.autoAdvance);
    Changed();
  }
}

void Reader::AllowSettings(SettingsAccess &access) {
  settings_.emplace(access);
}

void Reader::SettingsKey() {
  if (settings_)
    Open(cover_ == Cover::Settings ? Cover::None : Cover::Settings);
}

void Reader::PointerAt(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  if (cover_ == Cover::Settings)
    settings_->PointerAt(x, y);
}

const SettingsScreen *Reader::SettingsShown() const {
  return cover_ == Cover::Settings ? &*settings_ : nullptr;
}

std::optional<Target> Reader::OutlinedButton() const {
  if (!last_.inGame || last_.windowHidden || cover_ != Cover::None)
    return std::nullopt;
  const std::optional<Target> target = TargetUnderPointer(last_);
  if (!target || !target->barButton)
    return std::nullopt;
  return target;
}

void Reader::OutlineSeen() {
  const std::optional<Target> button = OutlinedButton();
  const std::optional<int> top = button ? std::optional(button->top) : std::nullopt;
  // Buttons are told apart by their top row alone, so moving within one button causes no redraw.
  if (top == outlinedTop_)
    return;
  outlinedTop_ = top;
  Changed();
}
