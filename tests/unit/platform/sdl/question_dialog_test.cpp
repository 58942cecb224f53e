#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/question_dialog.h"
#include "support/sjis.h"

namespace {

int Brightness(uint16_t p) {
  return ((p >> 11) & 0x1F) * 8 + ((p >> 5) & 0x3F) * 4 + (p & 0x1F) * 8;
}

// Pixels of `rect` darker (or, with `light`, brighter) than a third of full brightness.
int CountPixels(const PixelView &view, const PixelRect &rect, bool light) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const int b = Brightness(view.pixels[y * view.pitch + x]);
      count += light ? b > 2 * 248 : b < 248;
    }
  return count;
}

struct Picture {
  std::vector<uint16_t> pixels = std::vector<uint16_t>(800 * 600, 0xFFFF);
  PixelView View() const { return {pixels.data(), 800, 600, 800}; }
};

TEST(SdlQuestionDialog, TextIsDrawnDarkOnTheLightPanelOverTheDimmedPicture) {
  QuestionDialog dialog(Sjis("終了しますか？"), Sjis("終了"), true, false);
  const DialogLayout &l = dialog.Layout();
  ASSERT_EQ(dialog.Area().width, 800);
  ASSERT_EQ(l.buttonCount, 2);
  Picture behind;
  const PixelView behindView = behind.View();
  const PixelView shown = dialog.Paint(&behindView);
  ASSERT_NE(shown.pixels, nullptr);
  EXPECT_EQ(shown.pixels[0], 0x7BEF); // white behind, at half brightness
  EXPECT_EQ(shown.pixels[599 * shown.pitch + 799], 0x7BEF);

  // Seven glyphs of the game's Japanese font, not empty boxes: wide, and drawn.
  const PixelRect textRow{l.textAt.x, l.textAt.y, l.box.x + l.box.width - l.textAt.x - 24, 22};
  EXPECT_GT(l.textAt.x - l.box.x, 24);
  EXPECT_GT(CountPixels(shown, textRow, false), 150);
  // The caption in white on the dark bar, the OK label in white on its button.
  EXPECT_GT(CountPixels(shown, l.captionBar, true), 30);
  EXPECT_GT(CountPixels(shown, l.buttons[kOkButton], true), 20);
  // Cancel: a dark label on a light face.
  EXPECT_GT(CountPixels(shown, l.buttons[kCancelButton], false), 20);
}

TEST(SdlQuestionDialog, TheButtonUnderThePointerLooksDifferent) {
  QuestionDialog dialog(Sjis("ロードしますか？"), Sjis("ロード"), true, false);
  const PixelRect cancel = dialog.Layout().buttons[kCancelButton];
  const size_t face = static_cast<size_t>(cancel.y + 2) * 800 + cancel.x + 2;
  const uint16_t normal = dialog.Paint(nullptr).pixels[face];
  dialog.Input().PointerMoved({cancel.x + 5, cancel.y + 5});
  const uint16_t hovered = dialog.Paint(nullptr).pixels[face];
  dialog.Input().PointerPressed({cancel.x + 5, cancel.y + 5});
  const uint16_t held = dialog.Paint(nullptr).pixels[face];
  EXPECT_NE(normal, hovered);
  EXPECT_NE(hovered, held);
  EXPECT_NE(normal, held);
}

TEST(SdlQuestionDialog, PlainDialogFillsAnAreaJustLargerThanItsBox) {
  QuestionDialog dialog(Sjis("セーブファイルがありません"), Sjis("初期"), false, true);
  const DialogLayout &l = dialog.Layout();
  EXPECT_EQ(l.buttonCount, 1);
  EXPECT_EQ(dialog.Area().width, l.box.width + 2 * kDialogMargin);
  EXPECT_EQ(dialog.Area().height, l.box.height + 2 * kDialogMargin);
  const PixelView shown = dialog.Paint(nullptr);
  EXPECT_EQ(shown.width, dialog.Area().width);
  EXPECT_EQ(shown.height, dialog.Area().height);
  const PixelRect textRow{l.textAt.x, l.textAt.y, l.box.x + l.box.width - l.textAt.x, 22};
  EXPECT_GT(CountPixels(shown, textRow, false), 150);
  // Its window's title bar shows the caption: the dialog draws no second one, and is
  // light from edge to edge.
  EXPECT_EQ(l.captionBar.height, 0);
  EXPECT_EQ(CountPixels(shown, {0, 0, shown.width, l.textAt.y}, false), 0);
}

} // namespace

// The keys' highlight: the pointer's lit face, and a ring a system box's focus would show.
TEST(SdlQuestionDialog, TheButtonTheKeysMovedToIsLitAndRinged) {
  QuestionDialog dialog(Sjis("終了しますか？"), Sjis("終了"), true, false);
  const PixelRect cancel = dialog.Layout().buttons[kCancelButton];
  auto pixel = [&](int dx, int dy) {
    return dialog.Paint(nullptr).pixels[static_cast<size_t>(cancel.y + dy) * 800 + cancel.x + dx];
  };
  const uint16_t normalFace = pixel(5, 5);
  const uint16_t normalRing = pixel(2, 2);
  dialog.Input().PointerMoved({cancel.x + 5, cancel.y + 5});
  const uint16_t hoveredFace = pixel(5, 5);
  dialog.Input().PointerMoved({0, 0});
  dialog.Input().KeyPressed(DialogKey::Next);
  EXPECT_EQ(pixel(5, 5), hoveredFace);
  EXPECT_NE(pixel(5, 5), normalFace);
  EXPECT_LT(Brightness(pixel(2, 2)), Brightness(normalRing) / 2);
}
