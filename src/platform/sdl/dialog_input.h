// What the player does in a question dialog, and the answer it comes to. A button
// answers when it is released where it was pressed, a key when it is released after
// being pressed inside the dialog, so no key or button that answers is still down
// when the game reads its input again. The arrows and Tab move a highlight among the
// buttons, on OK to begin with but shown only once moved; Enter takes the highlighted one.
#pragma once

#include <optional>

#include "platform/sdl/dialog_layout.h"
#include "platform/sdl/key_map.h"

class DialogInput {
public:
  explicit DialogInput(const DialogLayout &layout) : layout_(layout) {}

  void PointerMoved(PicturePoint point);
  void PointerPressed(PicturePoint point);
  // IDOK or IDCANCEL.
  std::optional<int> PointerReleased(PicturePoint point);
  void KeyPressed(DialogKey key);
  std::optional<int> KeyReleased(DialogKey key);
  // A close request from the system: Cancel, or OK when the box has no Cancel.
  int CloseAnswer() const;

  // For drawing: the button under the pointer, the keys' highlight and the one shown held
  // down, or -1.
  int Hovered() const { return hovered_; }
  int Highlighted() const { return highlightShown_ ? highlighted_ : -1; }
  int Held() const;

private:
  int AnswerOf(int button) const;
  int ButtonFor(DialogKey key) const;

  DialogLayout layout_;
  int hovered_ = -1;
  int pressed_ = -1; // by the pointer
  DialogKey keyDown_ = DialogKey::None;
  int highlighted_ = kOkButton;
  bool highlightShown_ = false;
};
