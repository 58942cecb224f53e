// A picture file that is there but does not decode is taken as a missing one, in every
// place the game loads pictures; and a machine without a soundfont plays in silence.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "platform/dmusic/soundfont.h"
#include "platform/win32.h"
#include "scenario/scenario_reader.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"
#include "support/story_fixture.h"

namespace {

// How a picture file can be unusable.
enum class Damage { Missing, NotAPicture, CutShort };

// Each entry is applied in turn within one test, on top of whatever the entry before it left on
// disk and in the game.
const Damage damages[] = {Damage::Missing, Damage::NotAPicture, Damage::CutShort};

const char *Name(Damage damage) {
  switch (damage) {
  case Damage::Missing:
    return "missing";
  case Damage::NotAPicture:
    return "not a picture";
  default:
    return "cut short";
  }
}

// Deletes any earlier copy first, so Missing needs no further step and each kind of damage starts
// from the same state. CutShort keeps 2000 bytes of a 64 by 64 picture whose pixels alone take 64
// * 64 * 3 = 12288, so the header is whole and the pixel data runs out.
void Spoil(const TempDir &dir, const std::string &relative, Damage damage) {
  std::remove((dir.path() + "/" + relative).c_str());
  if (damage == Damage::NotAPicture)
    dir.Write(relative, "BM but nothing of a bitmap after it");
  if (damage == Damage::CutShort)
    dir.Write(relative, EncodeBmp24(64, 64, [](int, int) { return 0xFF0000u; }).substr(0, 2000));
}

class BrokenPictureTest : public StoryTest {
protected:
  // Goes back to the title before opening, so that every pass of a loop reads the new records from
  // the first one and not from where the last pass stopped.
  void Open(const std::string &records) {
    WriteScenario(1, records);
    ResetToTitle();
    OpenStory();
  }
};

TEST_F(BrokenPictureTest, ABackgroundIsReportedAndLeftOut) {
  for (Damage damage : damages) {
    Spoil(dir, "bmp/room.bmp", damage);
    Open(Record("頁", "bmp\\room.bmp"));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"データエラー|背景が用意されていません"})
        << Name(damage);
    EXPECT_EQ(backgroundSurface, nullptr) << Name(damage);
  }
}

TEST_F(BrokenPictureTest, ACharacterIsLeftOutWithoutAWord) {
  for (Damage damage : damages) {
    Spoil(dir, "bmp/girl.bmp", damage);
    // The picture is named by the second record, so it is loaded by ReadNextRecord and not by the
    // opening. The text check shows that the record still took effect.
    Open(Record("一", "S") + Record("二", "S", "bmp\\girl.bmp"));
    ReadNextRecord();
    EXPECT_TRUE(TakeBoxes().empty()) << Name(damage);
    EXPECT_EQ(characterSurface, nullptr) << Name(damage);
    EXPECT_EQ(Utf8(game.text), "二") << Name(damage);
  }
}

TEST_F(BrokenPictureTest, TheFlashRunsToItsEndWithoutItsWhitePicture) {
  WritePicture("bmp/room.bmp", 800, 600, 0x7800);
  for (Damage damage : damages) {
    Spoil(dir, "bmp/白３.bmp", damage);
    Open(Record("頁", "bmp\\room.bmp"));
    game.stage = 5;
    // The limit of 200 frames makes a flash that never ends fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 200 && game.stage != 0; ++frame)
      RunFrames(1);
    EXPECT_EQ(game.stage, 0) << Name(damage);
    EXPECT_TRUE(TakeBoxes().empty()) << Name(damage);
    EXPECT_NE(backgroundSurface, nullptr) << Name(damage);
  }
}

class BrokenFixedPictureTest : public GameTest {
protected:
  // The whole program; the loop leaves at once when start-up gets that far.
  int RunProgram() {
    // Without this a start-up that succeeded would stay in the message loop, and the test would
    // hang instead of failing.
    host.onIdle = [] { PostQuitMessage(0); };
    return WinMain(ProgramInstance(), nullptr, nullptr, SW_SHOW);
  }
};

TEST_F(BrokenFixedPictureTest, StopsTheStartUpAsAMissingOneDoes) {
  for (Damage damage : damages) {
    // Rewrites the whole set, then clears the windowing and the game state, because WinMain runs
    // once per damage in the same process.
    WriteFixedPictures();
    Spoil(dir, "bmp/MW.bmp", damage);
    ResetWindowing();
    game = GameState{};
    EXPECT_EQ(RunProgram(), 0) << Name(damage);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                               "ビットマップチェック|メッセージウィンドウが用意されていません",
                               "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}))
        << Name(damage);
  }
}

TEST_F(GameTest, WithoutASoundFontTheGamePlaysInSilence) {
  // Chosen before StartUp. The title would otherwise log a music start on its first frame, so the
  // empty log covers the request as well as the sound.
  UseSoundFont(dir.path() + "/no-such.sf2");
  WriteFixedPictures();
  StartUp();
  RunFrames(3);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(host.music.empty());
  EXPECT_EQ(host.presents, 3);
}

} // namespace
