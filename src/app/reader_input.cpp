/*
 * Translates SDL events into the reader's own inputs, so that keys, pad buttons, mouse and window
 * reach it in one form. ReaderEventFor picks by event type and passes keys and buttons to helpers,
 * which pair the input with a number naming the key. A release carries the same number as its
 * press; events with no key carry 0. An empty result means there is nothing for the reader.
 */
#include "app/reader_input.h"

namespace {

// Scancodes name positions, not letters: the A here is the key beside Caps Lock on a US keyboard,
// whatever the layout prints on it.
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
  case SDL_SCANCODE_LEFT:
    return ReaderInput::Left;
  case SDL_SCANCODE_RIGHT:
    return ReaderInput::Right;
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
  // Keys without a meaning of their own are still reported, unlike the ones dropped above.
  default:
    return ReaderInput::OtherKey;
  }
}

std::optional<ReaderEvent> KeyEvent(const SDL_KeyboardEvent &key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  // Looked up for releases too, so F11, F12 and Tab are dropped both ways.
  const std::optional<ReaderInput> press = PressOf(scancode);
  if (!press)
    return std::nullopt;
  if (key.type == SDL_KEYUP) {
    // Both Ctrl keys give CtrlDown and CtrlUp; only the scancode tells left from right.
    if (*press == ReaderInput::CtrlDown)
      return ReaderEvent{ReaderInput::CtrlUp, scancode};
    return ReaderEvent{ReaderInput::KeyUp, scancode};
  }
  // Repeats are the reader's own to pace.
  if (key.repeat)
    return std::nullopt;
  return ReaderEvent{*press, scancode};
}

// A = Enter, B = the backlog, Start = the help, the d-pad = the arrows.
std::optional<ReaderInput> ButtonPressOf(Uint8 button) {
  switch (button) {
  case SDL_CONTROLLER_BUTTON_A:
    return ReaderInput::Enter;
  case SDL_CONTROLLER_BUTTON_B:
    return ReaderInput::BacklogButton;
  case SDL_CONTROLLER_BUTTON_START:
    return ReaderInput::HelpKey;
  case SDL_CONTROLLER_BUTTON_DPAD_UP:
    return ReaderInput::Up;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    return ReaderInput::Down;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    return ReaderInput::Left;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    return ReaderInput::Right;
  default:
    return std::nullopt;
  }
}

// Told apart from every scancode.
constexpr int kButtonKeyBase = SDL_NUM_SCANCODES;

std::optional<ReaderEvent> ButtonEvent(const SDL_ControllerButtonEvent &button) {
  const std::optional<ReaderInput> press = ButtonPressOf(button.button);
  if (!press)
    return std::nullopt;
  // Starts at 512, past the last scancode: A, button 0, gives 512 and the d-pad's up, button 11,
  // gives 523. The pad is not part of the number, so the same button on two pads shares it.
  const int key = kButtonKeyBase + button.button;
  if (button.type == SDL_CONTROLLERBUTTONUP)
    return ReaderEvent{ReaderInput::KeyUp, key};
  return ReaderEvent{*press, key};
}

} // namespace

std::optional<ReaderEvent> ReaderEventFor(const SDL_Event &event) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    return KeyEvent(event.key);
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP:
    return ButtonEvent(event.cbutton);
  // What a held button was doing ends with its pad.
  case SDL_CONTROLLERDEVICEREMOVED:
    return ReaderEvent{ReaderInput::FocusLost, 0};
  case SDL_MOUSEMOTION:
    return ReaderEvent{ReaderInput::PointerMoved, 0};
  case SDL_MOUSEWHEEL:
    // A purely sideways scroll has y at 0 and is neither up nor down.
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
