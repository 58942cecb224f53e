/*
 * Tracks the hovered, pressed and highlighted button as indices, -1 for none, and turns a release
 * into IDOK or IDCANCEL. The pointer's press and the key's are kept apart in pressed_ and
 * keyDown_, so a release is matched only against a press of its own kind. Nothing is drawn here:
 * the dialog reads the state back when it paints.
 */
#include "platform/sdl/dialog_input.h"

#include "platform/win32.h"

void DialogInput::PointerMoved(PicturePoint point) {
  hovered_ = ButtonAt(layout_, point);
}

void DialogInput::PointerPressed(PicturePoint point) {
  hovered_ = ButtonAt(layout_, point);
  pressed_ = hovered_;
}

std::optional<int> DialogInput::PointerReleased(PicturePoint point) {
  hovered_ = ButtonAt(layout_, point);
  const int pressed = pressed_;
  // Cleared before the comparison, so a release away from the button ends the press too.
  pressed_ = -1;
  if (pressed < 0 || pressed != hovered_)
    return std::nullopt;
  return AnswerOf(pressed);
}

void DialogInput::KeyPressed(DialogKey key) {
  if (key == DialogKey::Next || key == DialogKey::Previous) {
    const int count = layout_.buttonCount;
    // Adding count - 1 steps back without a negative remainder: from 0 of two buttons, (0 + 1) % 2
    // = 1.
    highlighted_ = (highlighted_ + (key == DialogKey::Next ? 1 : count - 1)) % count;
    highlightShown_ = true;
    return;
  }
  if (key != DialogKey::None)
    keyDown_ = key;
}

std::optional<int> DialogInput::KeyReleased(DialogKey key) {
  if (key == DialogKey::None || key != keyDown_)
    return std::nullopt;
  keyDown_ = DialogKey::None;
  return AnswerOf(ButtonFor(key));
}

int DialogInput::CloseAnswer() const {
  return AnswerOf(ButtonFor(DialogKey::Dismiss));
}

int DialogInput::Held() const {
  if (keyDown_ != DialogKey::None)
    return ButtonFor(keyDown_);
  return pressed_ >= 0 && pressed_ == hovered_ ? pressed_ : -1;
}

int DialogInput::AnswerOf(int button) const {
  return button == kCancelButton ? IDCANCEL : IDOK;
}

int DialogInput::ButtonFor(DialogKey key) const {
  if (key == DialogKey::Accept)
    return highlighted_;
  return key == DialogKey::Dismiss && layout_.buttonCount > 1 ? kCancelButton : kOkButton;
}
