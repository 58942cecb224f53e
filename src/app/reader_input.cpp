#include "app/reader_input.h"

namespace {

std::optional<ReaderInput> PressOf(SDL_Scancode scancode) {
  switch (scancode) {
  case SDL_SCANCODE_RETURN:
    return ReaderInput::Enter;
  case SDL_SCANCODE_SPACE:
    return ReaderInput::Space;
  case SDL_SCANCODE_PAGEDOWN:
    return ReaderInput::PageDown;
  case SDL_SCANCODE_DOWN:
    return ReaderInput::Down;
  case SDL_SCANCODE_PAGEUP:
    return ReaderInput::PageUp;
  case SDL_SCANCODE_UP:
    return ReaderInput::Up;
  case SDL_SCANCODE_LCTRL:
  case SDL_SCANCODE_RCTRL:
    return ReaderInput::CtrlDown;
  case SDL_SCANCODE_ESCAPE:
    return ReaderInput::Escape;
  case SDL_SCANCODE_A:
    return ReaderInput::AutoKey;
  case SDL_SCANCODE_F1:
    return ReaderInput::HelpKey;
  // The desktop's own keys, and Tab, which the game reads as a level.
  case SDL_SCANCODE_F11:
  case SDL_SCANCODE_F12:
  case SDL_SCANCODE_TAB:
    return std::nullopt;
  default:
    return ReaderInput::OtherKey;
  }
}

std::optional<ReaderEvent> KeyEvent(const SDL_KeyboardEvent &key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const std::optional<ReaderInput> press = PressOf(scancode);
  if (!press)
    return std::nullopt;
  if (key.type == SDL_KEYUP) {
    if (*press == ReaderInput::CtrlDown)
      return ReaderEvent{ReaderInput::CtrlUp, scancode};
    return ReaderEvent{ReaderInput::KeyUp, scancode};
  }
  // Repeats are the reader's own to pace.
  if (key.repeat)
    return std::nullopt;
  return ReaderEvent{*press, scancode};
}

} // namespace

std::optional<ReaderEvent> ReaderEventFor(const SDL_Event &event) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    return KeyEvent(event.key);
  case SDL_MOUSEWHEEL:
    if (event.wheel.y == 0)
      return std::nullopt;
    return ReaderEvent{event.wheel.y > 0 ? ReaderInput::WheelUp : ReaderInput::WheelDown, 0};
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.button == SDL_BUTTON_LEFT)
      return ReaderEvent{ReaderInput::Click, 0};
    if (event.button.button == SDL_BUTTON_RIGHT)
      return ReaderEvent{ReaderInput::RightClick, 0};
    return std::nullopt;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_CLOSE)
      return ReaderEvent{ReaderInput::Close, 0};
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      return ReaderEvent{ReaderInput::FocusLost, 0};
    return std::nullopt;
  default:
    return std::nullopt;
  }
}
