#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "reader/game_snapshot.h"
#include "reader/overlay_painter.h"
#include "reader/reader.h"
#include "support/game_fixture.h"

namespace {

// The text speed over the real game: a page partly come looks as the game draws the
// page of those glyphs alone, the window beside them as the game drew it.
class ReaderRevealTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WriteScenario(1, Record("あいう＊えお", "S") + Record("あい", "S") + Record("あいう＊え", "S"));
    StartUp();
    OpenStory();
    RunFrames(1);
  }
  std::vector<uint16_t> Front() const {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < host.front->height; ++y)
      pixels.insert(pixels.end(), host.front->pixels + y * host.front->pitch,
                    host.front->pixels + y * host.front->pitch + host.front->width);
    return pixels;
  }
  std::vector<uint16_t> Painted(const std::vector<uint16_t> &picture, uint32_t ms) {
    reader.Tick(ms);
    const PixelView over = painter.Paint({picture.data(), 800, 600, 800}, reader);
    if (!over.pixels)
      return picture;
    std::vector<uint16_t> pixels;
    for (int y = 0; y < over.height; ++y)
      pixels.insert(pixels.end(), over.pixels + y * over.pitch,
                    over.pixels + y * over.pitch + over.width);
    return pixels;
  }
  void NextPage() {
    MovePointer(300, 300);
    RunFrames(1);
    Click(300, 300);
    RunFrames(1);
    while (game.stage != 0)
      RunFrames(1);
    RunFrames(1);
  }
  Reader reader;
  OverlayPainter painter{{}};
};

TEST_F(ReaderRevealTest, APagePartlyComeIsTheGamesPageOfItsFirstGlyphs) {
  reader.SetTextSpeed(10);
  reader.Presenting(TakeGameView(), 0);
  const std::vector<uint16_t> whole = Front();
  const std::vector<uint16_t> two = Painted(whole, 100);
  const std::vector<uint16_t> four = Painted(whole, 300);
  const std::vector<uint16_t> marked = Painted(whole, 400);
  NextPage();
  ASSERT_FALSE(Front() == whole) << "the game drew no glyphs";
  EXPECT_TRUE(Front() == two) << "two glyphs of the first line";
  NextPage();
  EXPECT_TRUE(Front() == four) << "the first line and one glyph of the second";
  EXPECT_FALSE(marked == whole) << "the page-end mark";
}

} // namespace
