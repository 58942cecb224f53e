/*
 * Translates reader inputs into the settings screen's smaller set of keys. Page keys and wheel
 * notches give the same key as the arrows, so they move no further. Inputs without a meaning give
 * nullopt, which HandleSettings takes without pressing anything.
 */
#include "reader/screen_keys.h"

std::optional<ScreenKey> ScreenKeyFor(ReaderInput input) {
  switch (input) {
  case ReaderInput::Up:
  case ReaderInput::PageUp:
  case ReaderInput::WheelUp:
    return ScreenKey::Up;
  case ReaderInput::Down:
  case ReaderInput::PageDown:
  case ReaderInput::WheelDown:
    return ScreenKey::Down;
  case ReaderInput::Left:
    return ScreenKey::Left;
  case ReaderInput::Right:
    return ScreenKey::Right;
  case ReaderInput::Enter:
  case ReaderInput::Space:
    return ScreenKey::Enter;
  case ReaderInput::Click:
    return ScreenKey::Click;
  case ReaderInput::Escape:
  case ReaderInput::RightClick:
  case ReaderInput::BacklogButton:
  case ReaderInput::MenuButton:
    return ScreenKey::Close;
  default:
    return std::nullopt;
  }
}
