/*
 * Checks the geometry of a message box that LayOutDialog arranges from measured text sizes and an
 * area, and the hit test ButtonAt makes on the result. Most expectations compare rectangles with
 * one another instead of with fixed positions, so spacing can change without breaking them. The
 * picture used as the area is 800 by 600.
 */
#include <gtest/gtest.h>

#include "platform/sdl/dialog_layout.h"

namespace {

// Sizes given as width and height, so the layout is tested without any font.
const DialogTexts kTexts{{154, 22}, {40, 18}, {22, 18}, {90, 18}};

// Shared edges count as inside.
bool Within(const PixelRect &inner, const PixelRect &outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(SdlDialogLayout, OkCancelBoxIsCentredWithOkLeftOfCancel) {
  const DialogLayout l = LayOutDialog(kKGamePicture, kTexts, true);
  ASSERT_EQ(l.buttonCount, 2);
  // Twice the left edge plus the width equals the area's width when the box is centred. The
  // tolerance of 1 allows for an odd remainder: a width of 301 at x 249 gives 799.
  EXPECT_NEAR(l.box.x * 2 + l.box.width, 800, 1);
  EXPECT_NEAR(l.box.y * 2 + l.box.height, 600, 1);
  EXPECT_LT(l.buttons[kKOkButton].x + l.buttons[kKOkButton].width, l.buttons[kKCancelButton].x);
  EXPECT_EQ(l.buttons[kKOkButton].y, l.buttons[kKCancelButton].y);
  EXPECT_EQ(l.buttons[kKOkButton].width, l.buttons[kKCancelButton].width);
  for (const PixelRect &button : l.buttons) {
    EXPECT_TRUE(Within(button, l.box));
    EXPECT_GE(button.y, l.textAt.y + kTexts.text.height); // below the text
  }
  // Labels fit inside their buttons.
  EXPECT_GE(l.labelAt[kKCancelButton].x, l.buttons[kKCancelButton].x);
  EXPECT_LE(l.labelAt[kKCancelButton].x + kTexts.cancelLabel.width,
            l.buttons[kKCancelButton].x + l.buttons[kKCancelButton].width);
  EXPECT_TRUE(Within(l.captionBar, l.box));
  EXPECT_LT(l.captionBar.y + l.captionBar.height, l.textAt.y);
}

TEST(SdlDialogLayout, OkBoxHasOneCentredButton) {
  const DialogLayout l = LayOutDialog(kKGamePicture, kTexts, false);
  ASSERT_EQ(l.buttonCount, 1);
  const PixelRect &ok = l.buttons[kKOkButton];
  // The same centring check, but measured from the box's own left edge.
  EXPECT_NEAR((ok.x - l.box.x) * 2 + ok.width, l.box.width, 1);
}

TEST(SdlDialogLayout, TheBoxGrowsWithTheTextAndStaysInsideTheArea) {
  // A text 600 wide still fits and widens the box. One 2000 wide exceeds the picture, so the box
  // stops one margin short of each side.
  const int narrow = LayOutDialog(kKGamePicture, kTexts, true).box.width;
  DialogTexts wide = kTexts;
  wide.text.width = 600;
  const DialogLayout grown = LayOutDialog(kKGamePicture, wide, true);
  EXPECT_GT(grown.box.width, narrow);
  EXPECT_GE(grown.box.width, 600);
  EXPECT_NEAR((grown.textAt.x - grown.box.x) * 2 + 600, grown.box.width, 1);

  wide.text.width = 2000;
  const DialogLayout clamped = LayOutDialog(kKGamePicture, wide, true);
  EXPECT_EQ(clamped.box.x, kKDialogMargin);
  EXPECT_EQ(clamped.box.width, 800 - 2 * kKDialogMargin);
}

TEST(SdlDialogLayout, AreaJustLargerThanTheBoxKeepsTheBox) {
  const DialogLayout big = LayOutDialog(kKGamePicture, kTexts, true);
  // The smallest area that holds the box with its margins. Shrinking may start only below this
  // size, so a comparison off by one would show here.
  const PixelSize plain{big.box.width + 2 * kKDialogMargin, big.box.height + 2 * kKDialogMargin};
  const DialogLayout l = LayOutDialog(plain, kTexts, true);
  EXPECT_EQ(l.box.x, kKDialogMargin);
  EXPECT_EQ(l.box.y, kKDialogMargin);
  EXPECT_EQ(l.box.width, big.box.width);
  EXPECT_EQ(l.box.height, big.box.height);
}

TEST(SdlDialogLayout, ButtonAtTakesTheLeftAndTopEdgesOnly) {
  const DialogLayout l = LayOutDialog(kKGamePicture, kTexts, true);
  const PixelRect ok = l.buttons[kKOkButton];
  const PixelRect cancel = l.buttons[kKCancelButton];
  // A button covers x up to x + width - 1, and likewise for y, so the point at x + width already
  // misses. -1 means no button.
  const struct {
    PicturePoint point;
    int button;
  } cases[] = {
      {{ok.x, ok.y}, kKOkButton},       {{ok.x + ok.width - 1, ok.y + ok.height - 1}, kKOkButton},
      {{ok.x + ok.width, ok.y}, -1},    {{ok.x, ok.y + ok.height}, -1},
      {{ok.x - 1, ok.y}, -1},           {{cancel.x + 1, cancel.y + 1}, kKCancelButton},
      {{l.box.x + 5, l.box.y + 5}, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ButtonAt(l, c.point), c.button) << c.point.x << "," << c.point.y;
  const DialogLayout single = LayOutDialog(kKGamePicture, kTexts, false);
  const PixelRect &right = single.buttons[kKOkButton];
  // With a single button, a point beside it on the same height hits nothing.
  EXPECT_EQ(ButtonAt(single, {right.x + right.width + 20, right.y + 1}), -1);
}

} // namespace
