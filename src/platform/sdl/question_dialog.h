// A question drawn as a dialog over a picture: the game's text in the game's own
// font (through the platform's GDI text), OK and, for an OK/Cancel box, Cancel.
#pragma once

#include <optional>
#include <string>

#include "platform/canvas/offscreen_canvas.h"
#include "platform/sdl/dialog_input.h"
#include "platform/sdl/dialog_layout.h"

class QuestionDialog {
public:
  // Text and caption in Shift-JIS, as the game passes them. Laid out in the game's
  // picture, or, with `plain`, in a picture just large enough for the box.
  QuestionDialog(const std::string &text, const std::string &caption, bool withCancel, bool plain);

  PixelSize Area() const { return area_; }
  DialogInput &Input() { return input_; }
  const DialogLayout &Layout() const { return layout_; }
  // Shift-JIS, as drawn.
  const std::string &Text() const { return text_; }
  const std::string &Label(int button) const { return labels_[button]; }
  // The dialog over `behind` (dimmed), or over a plain backdrop when null.
  PixelView Paint(const PixelView *behind);

private:
  PixelSize Measure(HFONT font, const std::string &text);
  void DrawButton(int index);

  std::string text_;
  std::string caption_;
  std::string labels_[2];
  bool plain_;
  OffscreenCanvas canvas_;
  HFONT textFont_ = nullptr;
  HFONT smallFont_ = nullptr;
  PixelSize area_;
  DialogLayout layout_;
  DialogInput input_;
};
