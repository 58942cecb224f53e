/*
 * Checks where LayOutDialog puts the box, text, caption and buttons, and which button ButtonAt
 * finds at a point. The tests mostly compare parts of one layout with each other instead of fixed
 * coordinates, so spacing can change without breaking them. The numbers 800 and 600 are the size
 * of the game's picture.
 */
#include <gtest/gtest.h>

#include "platform/sdl/dialog_layout.h"

namespace {

const DialogTexts kTexts{{154, 22}, {40, 18}, {22, 18}, {90, 18}};

// Touching edges count as within.
bool Within(const PixelRect &inner, const PixelRect &outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(SdlDialogLayout, OkCancelBoxIsCentredWithOkLeftOfCancel) {
  const DialogLayout l = LayOutDialog(kGamePicture, kTexts, true);
  ASSERT_EQ(l.buttonCount, 2);
  // Twice the left edge plus the width is 800 when the box is centred. Working with doubled values
  // avoids halves, and the tolerance of 1 allows for an odd pixel left over.
  EXPECT_NEAR(l.box.x * 2 + l.box.width, 800, 1);
  EXPECT_NEAR(l.box.y * 2 + l.box.height, 600, 1);
  EXPECT_LT(l.buttons[kOkButton].x + l.buttons[kOkButton].width, l.buttons[kCancelButton].x);
  EXPECT_EQ(l.buttons[kOkButton].y, l.buttons[kCancelButton].y);
  EXPECT_EQ(l.buttons[kOkButton].width, l.buttons[kCancelButton].width);
  for (const PixelRect &button : l.buttons) {
    EXPECT_TRUE(Within(button, l.box));
    EXPECT_GE(button.y, l.textAt.y + kTexts.text.height); // below the text
  }
  // Labels fit inside their buttons.
  EXPECT_GE(l.labelAt[kCancelButton].x, l.buttons[kCancelButton].x);
  EXPECT_LE(l.labelAt[kCancelButton].x + kTexts.cancelLabel.width,
            l.buttons[kCancelButton].x + l.buttons[kCancelButton].width);
  EXPECT_TRUE(Within(l.captionBar, l.box));
  EXPECT_LT(l.captionBar.y + l.captionBar.height, l.textAt.y);
}

TEST(SdlDialogLayout, OkBoxHasOneCentredButton) {
  const DialogLayout l = LayOutDialog(kGamePicture, kTexts, false);
  ASSERT_EQ(l.buttonCount, 1);
  const PixelRect &ok = l.buttons[kOkButton];
  // The same doubled comparison, taken relative to the box.
  EXPECT_NEAR((ok.x - l.box.x) * 2 + ok.width, l.box.width, 1);
}

TEST(SdlDialogLayout, TheBoxGrowsWithTheTextAndStaysInsideTheArea) {
  const int narrow = LayOutDialog(kGamePicture, kTexts, true).box.width;
  DialogTexts wide = kTexts;
  wide.text.width = 600;
  const DialogLayout grown = LayOutDialog(kGamePicture, wide, true);
  EXPECT_GT(grown.box.width, narrow);
  EXPECT_GE(grown.box.width, 600);
  // The 600 pixels of text must stay centred in the wider box.
  EXPECT_NEAR((grown.textAt.x - grown.box.x) * 2 + 600, grown.box.width, 1);

  // Text wider than the picture can't widen the box further: it stops at the margin on both sides.
  wide.text.width = 2000;
  const DialogLayout clamped = LayOutDialog(kGamePicture, wide, true);
  EXPECT_EQ(clamped.box.x, kDialogMargin);
  EXPECT_EQ(clamped.box.width, 800 - 2 * kDialogMargin);
}

TEST(SdlDialogLayout, AreaJustLargerThanTheBoxKeepsTheBox) {
  const DialogLayout big = LayOutDialog(kGamePicture, kTexts, true);
  // This area leaves exactly one margin on each side, the smallest that holds the box at full
  // size. Any shrinking or shifting here would show an error of one pixel in the limit.
  const PixelSize plain{big.box.width + 2 * kDialogMargin, big.box.height + 2 * kDialogMargin};
  const DialogLayout l = LayOutDialog(plain, kTexts, true);
  EXPECT_EQ(l.box.x, kDialogMargin);
  EXPECT_EQ(l.box.y, kDialogMargin);
  EXPECT_EQ(l.box.width, big.box.width);
  EXPECT_EQ(l.box.height, big.box.height);
}

// A button covers x up to but not including x + width, and y likewise. So the pixel at width - 1
// and height - 1 still hits, while the one at width or height gives -1.
TEST(SdlDialogLayout, ButtonAtTakesTheLeftAndTopEdgesOnly) {
  const DialogLayout l = LayOutDialog(kGamePicture, kTexts, true);
  const PixelRect ok = l.buttons[kOkButton];
  const PixelRect cancel = l.buttons[kCancelButton];
  const struct {
    PicturePoint point;
    int button;
  } cases[] = {
      {{ok.x, ok.y}, kOkButton},       {{ok.x + ok.width - 1, ok.y + ok.height - 1}, kOkButton},
      {{ok.x + ok.width, ok.y}, -1},    {{ok.x, ok.y + ok.height}, -1},
      {{ok.x - 1, ok.y}, -1},           {{cancel.x + 1, cancel.y + 1}, kCancelButton},
      {{l.box.x + 5, l.box.y + 5}, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ButtonAt(l, c.point), c.button) << c.point.x << "," << c.point.y;
  const DialogLayout single = LayOutDialog(kGamePicture, kTexts, false);
  const PixelRect &right = single.buttons[kOkButton];
  // With one button, a point to its right must hit nothing, so no Cancel button may answer there.
  EXPECT_EQ(ButtonAt(single, {right.x + right.width + 20, right.y + 1}), -1);
}

} // namespace
