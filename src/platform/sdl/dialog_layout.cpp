/*
 * Works out where each part of a question dialog goes, and finds the button under a point. Sizes
 * come first, from the measured texts; the box is then clamped to the area and centred, and the
 * caption, text and button row are placed relative to it. ButtonAt tests the rectangles
 * LayOutDialog filled in, so it needs that same layout.
 */
#include "platform/sdl/dialog_layout.h"

#include <algorithm>

namespace {

constexpr int kPadding = 24;
constexpr int kCaptionPadding = 8;
constexpr int kButtonGap = 12;
constexpr int kButtonMinWidth = 96;
constexpr int kLabelMarginX = 20;
constexpr int kLabelMarginY = 8;
constexpr int kMinBoxWidth = 300;

bool Inside(const PixelRect &r, PicturePoint p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

} // namespace

DialogLayout LayOutDialog(PixelSize area, const DialogTexts &texts, bool withCancel) {
  DialogLayout layout{};
  layout.buttonCount = withCancel ? 2 : 1;
  // Both buttons share the size of the larger label; Cancel's counts only when it is shown.
  const int labelWidth = std::max(texts.okLabel.width, withCancel ? texts.cancelLabel.width : 0);
  const int labelHeight = std::max(texts.okLabel.height, withCancel ? texts.cancelLabel.height : 0);
  const int buttonWidth = std::max(kButtonMinWidth, labelWidth + 2 * kLabelMarginX);
  const int buttonHeight = labelHeight + 2 * kLabelMarginY;
  const int rowWidth = layout.buttonCount * buttonWidth + (layout.buttonCount - 1) * kButtonGap;
  const int captionHeight =
      texts.caption.height > 0 ? texts.caption.height + 2 * kCaptionPadding : 0;

  // Two buttons of minimum width need 2 * 96 + 12 = 204, with padding 252, so short texts get the
  // 300 minimum.
  const int wanted = std::max({kMinBoxWidth, texts.text.width + 2 * kPadding,
                               texts.caption.width + 2 * kPadding, rowWidth + 2 * kPadding});
  // An area 320 wide leaves at most 304; the inner max stops a tiny area from giving a negative
  // size.
  const int width = std::min(wanted, std::max(area.width - 2 * kDialogMargin, 0));
  const int height = std::min(captionHeight + kPadding + texts.text.height + kPadding +
                                  buttonHeight + kPadding * 3 / 4,
                              std::max(area.height - 2 * kDialogMargin, 0));
  layout.box = {(area.width - width) / 2, (area.height - height) / 2, width, height};
  const PixelRect &box = layout.box;

  layout.captionBar = {box.x, box.y, box.width, captionHeight};
  layout.captionAt = {box.x + kPadding / 2, box.y + kCaptionPadding};
  layout.textAt = {box.x + (box.width - texts.text.width) / 2, box.y + captionHeight + kPadding};

  const int rowX = box.x + (box.width - rowWidth) / 2;
  // Measured up from the bottom edge, 18 pixels (24 * 3 / 4), so a clamped height first eats the
  // gap under the text.
  const int rowY = box.y + box.height - kPadding * 3 / 4 - buttonHeight;
  const PixelSize labels[2] = {texts.okLabel, texts.cancelLabel};
  for (int i = 0; i < layout.buttonCount; ++i) {
    PixelRect &button = layout.buttons[i];
    button = {rowX + i * (buttonWidth + kButtonGap), rowY, buttonWidth, buttonHeight};
    layout.labelAt[i] = {button.x + (button.width - labels[i].width) / 2,
                         button.y + (button.height - labels[i].height) / 2};
  }
  return layout;
}

int ButtonAt(const DialogLayout &layout, PicturePoint point) {
  for (int i = 0; i < layout.buttonCount; ++i) {
    if (Inside(layout.buttons[i], point))
      return i;
  }
  return -1;
}
