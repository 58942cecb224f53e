/*
 * Runs whole frames or single drawing calls and reads pixels back to learn which layer lies on top
 * at a point. The pictures are flat colours, so the colour of a pixel tells its layer: 0x7800 for
 * the background, 0x03E0 for the character, and the fixture's constants for the rest. Instead of
 * reading a scenario, the tests put values straight into the global game state and the layer
 * surfaces. Surfaces that are loaded by hand need ApplyColorKeys before they are drawn with a key.
 */
#include <gtest/gtest.h>

#include "core/frame.h"
#include "core/game_state.h"
#include "display/display_setup.h"
#include "display/layers.h"
#include "display/screen_layout.h"
#include "input/title_screen.h"
#include "support/game_fixture.h"

namespace {

class FramesTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/room.bmp", 800, 600, 0x7800);
    WritePicture("bmp/girl.bmp", 404, 572, 0x03E0, true);
    StartUp();
  }
};

// Pointer row 425 falls within item 2, which covers 421 to 438. Item 1 keeps its size and starts
// between x 344 and 346, while the enlarged item 2 already covers x 336 and ends at (465, 447).
TEST_F(FramesTest, TitleFrameDrawsTheTitleAndTheMenuWithTheHoveredItemEnlarged) {
  MovePointer(400, 425);
  RunFrames(1);
  EXPECT_EQ(game.titleSelection, 2);
  EXPECT_EQ(FrontPixel(10, 10), fixture::kTitleColour);
  EXPECT_EQ(FrontPixel(346, 371), fixture::kMenuColour) << "item 1 at its cell";
  EXPECT_EQ(FrontPixel(344, 371), fixture::kTitleColour);
  EXPECT_EQ(FrontPixel(336, 412), fixture::kMenuColour) << "item 2 grows 10 pixels";
  EXPECT_EQ(FrontPixel(465, 447), fixture::kMenuColour);
  EXPECT_EQ(FrontPixel(466, 448), fixture::kTitleColour);
}

// Calls the hover step alone, without a frame. Edges are inclusive: x 345 to 456, and rows 370 to
// 387, 421 to 438 and 523 to 540. Item 3 answers at y 480 only while extraItemEnabled is set;
// otherwise the same point selects nothing.
TEST_F(FramesTest, TitleHoverFollowsTheRowsAndTheExtraItem) {
  struct Case {
    int x, y, extra, selection;
  } cases[] = {
      {344, 375, 0, 0}, {345, 375, 0, 1}, {456, 375, 0, 1}, {457, 375, 0, 0}, {400, 369, 0, 0},
      {400, 370, 0, 1}, {400, 387, 0, 1}, {400, 388, 0, 0}, {400, 420, 0, 0}, {400, 421, 0, 2},
      {400, 438, 0, 2}, {400, 439, 0, 0}, {400, 480, 0, 0}, {400, 480, 1, 3}, {400, 522, 0, 0},
      {400, 523, 0, 4}, {400, 540, 0, 4}, {400, 541, 0, 0},
  };
  for (const auto &c : cases) {
    game.mouseX = c.x;
    game.mouseY = c.y;
    game.extraItemEnabled = c.extra;
    HoverTitleMenu();
    EXPECT_EQ(game.titleSelection, c.selection) << c.x << "," << c.y;
  }
}

TEST_F(FramesTest, PlayFrameDrawsTheLayersItsFieldsAsk) {
  ReplaceSurface(backgroundSurface, LoadBitmapSurface("bmp\\room.bmp"));
  ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\girl.bmp"));
  ApplyColorKeys();
  game.inGame = 1;
  game.scenarioOpen = 1;
  StoreName(game.backgroundName, "S");
  StoreName(game.characterName, "S");
  // With no change pending, the frame leaves the music alone.
  game.musicChangePending = 0;
  RunFrames(1);
  EXPECT_EQ(FrontPixel(0, 0), 0x7800);
  EXPECT_EQ(FrontPixel(198, 29), 0x03E0);
  EXPECT_EQ(FrontPixel(198, 28), 0x7800) << "the character's key";
  EXPECT_EQ(FrontPixel(60, 430), fixture::kWindowColour);

  game.windowHidden = 1;
  RunFrames(1);
  EXPECT_EQ(FrontPixel(60, 430), 0x7800);

  // The window is allowed again, so its absence now comes from pictureOnly alone. The character
  // surface is still loaded, and the name "E" is what keeps it off the screen.
  game.windowHidden = 0;
  game.pictureOnly = 1;
  StoreName(game.characterName, "E");
  RunFrames(1);
  EXPECT_EQ(FrontPixel(60, 430), 0x7800);
  EXPECT_EQ(FrontPixel(300, 100), 0x7800);
}

// No layer is asked for and nothing wipes the back buffer, so the frame shows what that buffer
// held before. After start-up that is zero.
TEST_F(FramesTest, WithoutABackgroundThePageDrawsOverTheFrameBeforeLast) {
  game.inGame = 1;
  game.scenarioOpen = 1;
  game.musicChangePending = 0;
  StoreName(game.backgroundName, "E");
  StoreName(game.characterName, "E");
  game.pictureOnly = 1;
  RunFrames(1);
  EXPECT_EQ(FrontPixel(10, 10), 0) << "the back buffer was never drawn";
}

TEST_F(FramesTest, LayerRectangles) {
  ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\girl.bmp"));
  ApplyColorKeys();
  // The 404 by 572 picture lands at (198, 28), so its last pixel is (198 + 403, 28 + 571) = (601,
  // 599) and x 602 is outside.
  DrawCharacter();
  EXPECT_EQ(BackPixel(198, 29), 0x03E0);
  EXPECT_EQ(BackPixel(601, 599), 0x03E0);
  EXPECT_NE(BackPixel(602, 300), 0x03E0);
  DrawChoiceHighlight(25);
  EXPECT_EQ(BackPixel(58, 465), fixture::kBarColour);
  EXPECT_NE(BackPixel(58, 463), fixture::kBarColour);
  EXPECT_EQ(BackPixel(626, 488), fixture::kBarColour);
  EXPECT_NE(BackPixel(626, 489), fixture::kBarColour);
  ScreenLayout layout = MakeLayout();
  // The second argument comes back as the bottom and the third as the right edge, which is not the
  // order of a RECT.
  SetLayoutRect(layout, 0, 600, 800, 0);
  RECT rect = LayoutRect(layout);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 800);
  EXPECT_EQ(rect.bottom, 600);
}

// Top left 0xF800 gives key 0x0000: that pixel itself is drawn and only the 0x0000 one lets the
// title through. Top left 0x1234 gives key 0x0034, so only the middle pixel vanishes.
TEST_F(FramesTest, KeysFollowTheLowByteOfTheTopLeftPixel) {
  // Pixels (0,0), (1,1) and (2,2) of a 4x4 picture, and what shows of each after a
  // keyed blit over the title: the title where the key matched.
  struct Case {
    uint16_t topLeft;
    uint16_t shown[3];
  } cases[] = {
      {0x0000, {fixture::kTitleColour, 0x0034, fixture::kTitleColour}},
      {0xF800, {0xF800, 0x0034, fixture::kTitleColour}},
      {0x1234, {0x1234, fixture::kTitleColour, 0x0000}},
  };
  WritePicture("bmp/keyed.bmp", 4, 4, 0x1234);
  for (const auto &c : cases) {
    ReplaceSurface(characterSurface, LoadBitmapSurface("bmp\\keyed.bmp"));
    // Rows are 4 pixels wide here, so index 5 is (1,1) and index 10 is (2,2). The pixels must be
    // set before ApplyColorKeys, which takes the key from the first of them.
    uint16_t *pixels = characterSurface->Pixels();
    pixels[0] = c.topLeft;
    pixels[5] = 0x0034;
    pixels[10] = 0x0000;
    ApplyColorKeys();
    // Paints the title again, so nothing of the picture from the previous case shows through the
    // key.
    DrawBackground();
    RECT area{0, 0, 4, 4};
    backBuffer->Blt(&area, characterSurface, nullptr, DDBLT_WAIT | DDBLT_KEYSRC, nullptr);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(BackPixel(i, i), c.shown[i]) << std::hex << c.topLeft << " pixel " << i;
  }
  EXPECT_EQ(game.lastBitmapWidth, 4);
  EXPECT_EQ(game.lastBitmapHeight, 4);
}

} // namespace
