/*
 * Drives saving and loading through clicks on the running game and through direct calls, then
 * compares the save file's text and the page reached. The file holds a page number, a scenario
 * number, three names, the music and the extra item, parted by spaces. Both numbers count from
 * zero, whereas game.recordIndex is already 1 on the first page. A load ends with the saved page
 * on screen, fast-forwarding off and the next click marked to be swallowed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/game_state.h"
#include "platform/faults.h"
#include "platform/win32.h"
#include "save/save_file.h"
#include "support/game_fixture.h"
#include "support/sjis.h"

namespace {

class SaveTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/girl.bmp", 404, 572, 0x03E0, true);
    std::string first, second;
    for (int i = 1; i <= 6; ++i)
      first += Record("一の" + std::to_string(i), "S");
    // The character is named on the third page of file 2 alone, so on page 5 it comes from an
    // earlier record and the save has to carry it.
    for (int i = 1; i <= 6; ++i)
      second += Record("二の" + std::to_string(i), "S", i == 3 ? "bmp\\girl.bmp" : "S");
    WriteScenario(1, first);
    WriteScenario(2, second);
  }
  // Turns pages by clicks, letting each page's transition run out.
  void Advance(int pages) {
    // Each click turns one page. The frames run until the stage is back at 0, so that the next
    // click meets a page standing still.
    for (int i = 0; i < pages; ++i) {
      Click(300, 300);
      HandleMessages();
      while (game.stage != 0)
        RunFrames(1);
    }
  }
  std::string SaveFile() { return dir.Read("save/save.txt"); }
  std::string Text() { return Utf8(game.text); }
};

TEST_F(SaveTest, FirstStartWritesTheDefaultFile) {
  CheckSaveFileAtStartup();
  EXPECT_EQ(SaveFile(), "0 0 bmp\\title.bmp E E midi\\classic.MIDI 0");
  EXPECT_TRUE(host.boxes.empty());
}

// The box has no owner, unlike the file boxes shown once the story is open.
TEST_F(SaveTest, WithoutASaveDirectoryStartUpSaysSoWithoutAnOwner) {
  std::filesystem::remove_all(dir.path() + "/save");
  CheckSaveFileAtStartup();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_FALSE(host.boxes[0].owned);
  EXPECT_EQ(Utf8(host.boxes[0].caption), "初期");
}

// The counters 4 and 2 in the file are not taken over at start-up; resuming there needs a load.
// Only the 7 survives, even through ResetToTitle.
TEST_F(SaveTest, StartUpKeepsOnlyTheExtraItemOfTheSaveFile) {
  dir.Write("save/save.txt", "4 2 bmp\\a.bmp E E midi\\b.mid 7");
  CheckSaveFileAtStartup();
  ResetToTitle();
  EXPECT_EQ(game.extraItemEnabled, 7);
  EXPECT_EQ(game.recordIndex, 0);
  EXPECT_EQ(game.scenarioIndex, 0);
}

TEST_F(SaveTest, SavesCountFromZeroAndLoadBackToTheSamePage) {
  StartUp();
  OpenStory();
  // The answer is queued before the click, because the confirmation is asked while HandleMessages
  // runs.
  host.answers.push_back(IDOK);
  Click(735, 450);
  HandleMessages();
  EXPECT_EQ(SaveFile(), "0 0 bmp\\title.bmp E E midi\\title.mid 0");

  // Five clicks reach the last page of file 1, the sixth opens file 2 and four more reach its page
  // 5. There recordIndex is 5 and scenarioIndex 1, which are saved as "4 1".
  Advance(6 + 4);
  ASSERT_EQ(Text(), "二の5");
  host.answers.push_back(IDOK);
  Click(735, 450);
  HandleMessages();
  EXPECT_EQ(SaveFile().substr(0, 4), "4 1 ");
  EXPECT_EQ(SaveFile(), "4 1 bmp\\title.bmp bmp\\girl.bmp E midi\\title.mid 0");

  // Moves on one page so that the load has something to undo.
  Advance(1);
  host.answers.push_back(IDOK);
  Click(735, 480);
  HandleMessages();
  EXPECT_EQ(Text(), "二の5");
  EXPECT_EQ(game.recordIndex, 5);
  EXPECT_EQ(game.scenarioIndex, 1);
  EXPECT_EQ(game.stage, 3) << "the saved character is revealed";
  EXPECT_EQ(game.swallowNextClick, 1);
  EXPECT_EQ(game.fastForwarding, 0);
}

// A saved 2 is the third page. The first click clears swallowNextClick and turns nothing; the
// second goes to page 4. The Enter key turns the page at once and leaves the flag set for the next
// click.
TEST_F(SaveTest, TheFirstClickAfterALoadIsSwallowedButEnterIsNot) {
  dir.Write("save/save.txt", "2 0 bmp\\title.bmp E E E 0");
  StartUp();
  OpenStory();
  LoadSavedGame();
  EXPECT_EQ(game.stage, 5) << "no character: the flash";
  // Ends the flash by hand, so that the click is judged on a standing page.
  game.stage = 0;
  Click(300, 300);
  HandleMessages();
  EXPECT_EQ(Text(), "一の3");
  EXPECT_EQ(game.swallowNextClick, 0);
  Click(300, 300);
  HandleMessages();
  EXPECT_EQ(Text(), "一の4");
  LoadSavedGame();
  game.stage = 0;
  host.keys[0x1C] = 0x80;
  RunFrames(1);
  EXPECT_EQ(Text(), "一の4");
  EXPECT_EQ(game.swallowNextClick, 1);
}

TEST_F(SaveTest, ALoadedSilenceStaysSilent) {
  dir.Write("save/save.txt", "0 0 bmp\\title.bmp E E E 0");
  StartUp();
  OpenStory();
  LoadSavedGame();
  EXPECT_EQ(game.musicChangePending, 0);
  EXPECT_EQ(Utf8(game.currentMusicName), "E");
}

// After OpenStory the counter is 1, and a file whose first field does not convert leaves it so,
// which loads as the second page. A lone "3" replaces just the counter. Two thousand million stops
// on the last page of the file, and -7 gives the first. For scenario 9 no page is promised, only
// that the load returns.
TEST_F(SaveTest, BrokenSaveFilesNeverHangOrOverrun) {
  struct Case {
    const char *contents;
    const char *text;
  } cases[] = {
      // Fields that do not convert keep their values: the counter of the page on screen.
      {"", "一の2"},
      {"3", "一の4"},
      {"garbage \x81\xff\x00 bytes", "一の2"},
      {"2000000000 0 bmp\\title.bmp E E E 0", "一の6"},
      {"-7 0 bmp\\title.bmp E E E 0", "一の1"},
      {"1 9 bmp\\title.bmp E E E 0", nullptr},
      {"1 0 bmp\\title0123456789012345678901234567890123456789.bmp E E E 0", "一の2"},
  };
  StartUp();
  for (const auto &c : cases) {
    OpenStory();
    dir.Write("save/save.txt", c.contents);
    LoadSavedGame();
    if (c.text) {
      EXPECT_EQ(Text(), c.text) << c.contents;
    }
    // 39 characters and the terminator are what a name field holds; the long title name in the
    // last case is cut to fit.
    EXPECT_LE(std::strlen(game.savedBackgroundName), 39u);
    EXPECT_EQ(game.fastForwarding, 0);
    ResetToTitle();
  }
}

// A failed write returns 0 and leaves the former contents whole, so the player keeps a save to go
// back to. Once the fault is gone the same call returns 1 and replaces them.
TEST_F(SaveTest, AFailedWriteKeepsTheOldSaveAndSaysSo) {
  dir.Write("save/save.txt", "old save 0 0 0 0 0");
  StartUp();
  OpenStory();
  SetFault("file.write", true);
  EXPECT_EQ(WriteSaveFile(), 0);
  EXPECT_EQ(SaveFile(), "old save 0 0 0 0 0");
  EXPECT_EQ(TakeBoxes().back(), "ウィンドウ|ファイルオープン失敗");
  SetFault("file.write", false);
  EXPECT_EQ(WriteSaveFile(), 1);
  EXPECT_EQ(SaveFile(), "0 0 bmp\\title.bmp E E midi\\title.mid 0");
}

// The failed load must not leave fast-forwarding or the swallowed click behind. The click after it
// proves this by turning straight to page 4.
TEST_F(SaveTest, ALoadWithoutASaveFileLeavesTheGameAsItWas) {
  StartUp();
  OpenStory();
  Advance(2);
  std::filesystem::remove(dir.path() + "/save/save.txt");
  EXPECT_EQ(LoadSavedGame(), 0);
  EXPECT_EQ(TakeBoxes().back(), "ウィンドウ|ファイルオープン失敗");
  EXPECT_EQ(game.recordIndex, 3);
  EXPECT_EQ(game.fastForwarding, 0);
  EXPECT_EQ(game.swallowNextClick, 0);
  Advance(1);
  EXPECT_EQ(Text(), "一の4");
}

} // namespace
