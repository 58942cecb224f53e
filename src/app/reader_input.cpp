/*
 * Turns one SDL event into at most one reader input, through the key table's ReaderInputFor for
 * keys, pad buttons, wheel and mouse. Keys and pad buttons carry a number that pairs a release
 * with its press; the rest carry 0. Window closing, lost focus and a removed pad are answered
 * without the table.
 */
#include "app/reader_input.h"

#include "app/desktop_keys.h"

namespace {

// Keys with no row of their own are still the reader's, but for the desktop's own.
std::optional<ReaderInput> PressOf(SDL_Scancode scancode) {
  // The table is asked first, so a key with a row there is the reader's even if IsDesktopKey would
  // claim it.
  if (const std::optional<ReaderInput> input = ReaderInputFor({KeyInput::Kind::Scancode, scancode}))
    return input;
  if (IsDesktopKey(scancode))
    return std::nullopt;
  return ReaderInput::OtherKey;
}

std::optional<ReaderEvent> KeyEvent(const SDL_KeyboardEvent &key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  // The volume keys are the desktop's own too.
  if (VolumeKeyFor(key.keysym))
    return std::nullopt;
  const std::optional<ReaderInput> press = PressOf(scancode);
  if (!press)
    return std::nullopt;
  // A release is looked up as its press was, so a key that gave no press gives no release either.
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

std::optional<ReaderEvent> WithNoKey(std::optional<ReaderInput> input) {
  if (!input)
    return std::nullopt;
  return ReaderEvent{*input, 0};
}

// Told apart from every scancode.
constexpr int kButtonKeyBase = SDL_NUM_SCANCODES;

std::optional<ReaderEvent> ButtonEvent(const SDL_ControllerButtonEvent &button) {
  const std::optional<ReaderInput> press =
      ReaderInputFor({KeyInput::Kind::PadButton, button.button});
  if (!press)
    return std::nullopt;
  // SDL_NUM_SCANCODES is 512, so button 0 is key 512 and button 1 is 513, clear of the keyboard's
  // numbers.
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
  case SDL_MOUSEWHEEL: {
    // SDL counts y as positive away from the user, and the other way round when flipped: a flipped
    // 1 becomes -1 here.
    const int away =
        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    if (away == 0)
      return std::nullopt;
    // Only the sign counts: an event of three notches is one input.
    return WithNoKey(ReaderInputFor({KeyInput::Kind::Wheel, away > 0 ? 1 : -1}));
  }
  case SDL_MOUSEBUTTONDOWN:
    return WithNoKey(ReaderInputFor({KeyInput::Kind::Mouse, event.button.button}));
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
