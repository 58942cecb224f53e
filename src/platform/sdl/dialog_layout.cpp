#include "platform/sdl/dialog_layout.h"

#include <algorithm>

namespace {

constexpr int kKPadding = 24;
constexpr int kKCaptionPadding = 8;
constexpr int kKButtonGap = 12;
constexpr int kKButtonMinWidth = 96;
constexpr int kKLabelMarginX = 20;
constexpr int kKLabelMarginY = 8;
constexpr int kKMinBoxWidth = 300;

bool Inside(const PixelRect &r, PicturePoint p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

} // namespace

DialogLayout LayOutDialog(PixelSize area, const DialogTexts &texts, bool withCancel) {
  DialogLayout layout{};
  layout.buttonCount = withCancel ? 2 : 1;
  const int labelWidth = std::max(texts.okLabel.width, withCancel ? texts.cancelLabel.width : 0);
  const int labelHeight = std::max(texts.okLabel.height, withCancel ? texts.cancelLabel.height : 0);
  const int buttonWidth = std::max(kKButtonMinWidth, labelWidth + 2 * kKLabelMarginX);
  const int buttonHeight = labelHeight + 2 * kKLabelMarginY;
  const int rowWidth = layout.buttonCount * buttonWidth + (layout.buttonCount - 1) * kKButtonGap;
  const int captionHeight = texts.caption.height + 2 * kKCaptionPadding;

  const int wanted = std::max({kKMinBoxWidth, texts.text.width + 2 * kKPadding,
                               texts.caption.width + 2 * kKPadding, rowWidth + 2 * kKPadding});
  const int width = std::min(wanted, std::max(area.width - 2 * kKDialogMargin, 0));
  const int height = std::min(captionHeight + kKPadding + texts.text.height + kKPadding +
                                  buttonHeight + kKPadding * 3 / 4,
                              std::max(area.height - 2 * kKDialogMargin, 0));
  layout.box = {(area.width - width) / 2, (area.height - height) / 2, width, height};
  const PixelRect &box = layout.box;

  layout.captionBar = {box.x, box.y, box.width, captionHeight};
  layout.captionAt = {box.x + kKPadding / 2, box.y + kKCaptionPadding};
  layout.textAt = {box.x + (box.width - texts.text.width) / 2, box.y + captionHeight + kKPadding};

  const int rowX = box.x + (box.width - rowWidth) / 2;
  const int rowY = box.y + box.height - kKPadding * 3 / 4 - buttonHeight;
  const PixelSize labels[2] = {texts.okLabel, texts.cancelLabel};
  for (int i = 0; i < layout.buttonCount; ++i) {
    PixelRect &button = layout.buttons[i];
    button = {rowX + i * (buttonWidth + kKButtonGap), rowY, buttonWidth, buttonHeight};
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
