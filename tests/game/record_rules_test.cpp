/*
 * Checks what reading one record does to the game: the stage, saved names, surfaces, message
 * boxes, music and the choice and skip flags. Most tests go through OpenWith, which opens a file
 * on a harmless record and plants known values, so that what differs after ReadNextRecord comes
 * from the record under test. Pictures are single colours, so one pixel tells which file a surface
 * holds. Drawn text is found as pixels that differ from a paper colour, which works only when the
 * back buffer was cleared just before the read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "scenario/scenario_reader.h"
#include "support/midi_writer.h"
#include "support/sjis.h"
#include "support/story_fixture.h"

namespace {

constexpr uint16_t kRoomColour = 0x7800;
constexpr uint16_t kGirlColour = 0x03E0;
constexpr uint16_t kPaper = 0x001F;

// GoogleTest builds a new fixture for each test, so the constructor gives each one both pictures
// before any scenario names them.
class RecordRulesTest : public StoryTest {
protected:
  RecordRulesTest() {
    WritePicture("bmp/room.bmp", 800, 600, kRoomColour);
    WritePicture("bmp/girl.bmp", 404, 572, kGirlColour, true);
  }
  // Opens a file whose first record changes nothing, ready to read `records` as next
  // records, with the saved names and the music set to known values.
  void OpenWith(const std::string &records) {
    // Opening a story reads a record too, and a first record follows other rules than a next one.
    // The extra record in front takes that role.
    WriteScenario(1, Record("始め", "S") + records);
    ResetToTitle();
    OpenStory();
    // The known values go in after OpenStory, because opening reads a record and would overwrite
    // them. A progress of 99 still there after a read means that no reveal was started; one that
    // was started shows as 0.
    StoreName(game.savedBackgroundName, "bmp\\old.bmp");
    StoreName(game.savedCharacterName, "bmp\\oldc.bmp");
    StoreName(game.currentMusicName, "midi\\old.mid");
    game.musicChangePending = 0;
    game.transitionProgress = 99;
    game.stage = 0;
    // Drops the boxes that opening may have raised, so that a later TakeBoxes returns those of the
    // tested record.
    TakeBoxes();
  }
  // Looks at rows 425 to 574 of the 800-pixel-wide back buffer and reports any pixel that is not
  // paper. Without a ClearBackBuffer first, leftovers of an earlier picture would count as text.
  bool TextDrawn() const {
    const uint16_t *pixels = backBuffer->Pixels();
    return std::any_of(pixels + 425 * 800, pixels + 575 * 800,
                       [](uint16_t pixel) { return pixel != kPaper; });
  }
  void ClearBackBuffer() { std::fill_n(backBuffer->Pixels(), 800 * 600, kPaper); }
};

// The keywords match exactly: "S" keeps a field as it is, while "s", "SS" and "e" are taken as
// file names. A background name that fails to load is saved all the same and still starts stage 1.
// When a record names both pictures, the character's stage 3 wins over the background's stage 1.
// For music, "E" sets the current name without a pending start, and naming the file already
// current still asks for one.
TEST_F(RecordRulesTest, NameFieldsOfANextRecord) {
  struct Case {
    const char *background, *character, *music;
    int stage, transitionProgress, pending;
    const char *currentMusic, *savedBackground, *savedCharacter, *box;
  } cases[] = {
      {"S", "S", "S", 0, 99, 0, "midi\\old.mid", "bmp\\old.bmp", "bmp\\oldc.bmp", ""},
      {"E", "S", "S", 0, 99, 0, "midi\\old.mid", "bmp\\old.bmp", "bmp\\oldc.bmp", ""},
      {"bmp\\room.bmp", "S", "S", 1, 99, 0, "midi\\old.mid", "bmp\\room.bmp", "bmp\\oldc.bmp", ""},
      {"s", "S", "S", 1, 99, 0, "midi\\old.mid", "s", "bmp\\oldc.bmp",
       "データエラー|背景が用意されていません"},
      {"SS", "S", "S", 1, 99, 0, "midi\\old.mid", "SS", "bmp\\oldc.bmp",
       "データエラー|背景が用意されていません"},
      {"e", "S", "S", 1, 99, 0, "midi\\old.mid", "e", "bmp\\oldc.bmp",
       "データエラー|背景が用意されていません"},
      {"S", "bmp\\girl.bmp", "S", 3, 0, 0, "midi\\old.mid", "bmp\\old.bmp", "bmp\\girl.bmp", ""},
      {"S", "bmp\\nobody.bmp", "S", 3, 0, 0, "midi\\old.mid", "bmp\\old.bmp", "bmp\\nobody.bmp",
       ""},
      {"S", "E", "S", 0, 99, 0, "midi\\old.mid", "bmp\\old.bmp", "E", ""},
      {"bmp\\room.bmp", "bmp\\girl.bmp", "S", 3, 0, 0, "midi\\old.mid", "bmp\\room.bmp",
       "bmp\\girl.bmp", ""},
      {"S", "S", "E", 0, 99, 0, "E", "bmp\\old.bmp", "bmp\\oldc.bmp", ""},
      {"S", "S", "midi\\old.mid", 0, 99, 1, "midi\\old.mid", "bmp\\old.bmp", "bmp\\oldc.bmp", ""},
      {"S", "S", "e", 0, 99, 1, "midi\\old.mid", "bmp\\old.bmp", "bmp\\oldc.bmp", ""},
  };
  for (const auto &c : cases) {
    OpenWith(Record("頁", c.background, c.character, c.music));
    // The pointers from before the read show whether a surface was kept or replaced.
    IDirectDrawSurface7 *background = backgroundSurface, *character = characterSurface;
    ReadNextRecord();
    std::string label = std::string(c.background) + " " + c.character + " " + c.music;
    EXPECT_EQ(game.stage, c.stage) << label;
    EXPECT_EQ(game.transitionProgress, c.transitionProgress) << label;
    EXPECT_EQ(game.musicChangePending, c.pending) << label;
    EXPECT_EQ(Utf8(game.currentMusicName), c.currentMusic) << label;
    EXPECT_EQ(Utf8(game.savedBackgroundName), c.savedBackground) << label;
    EXPECT_EQ(Utf8(game.savedCharacterName), c.savedCharacter) << label;
    auto boxes = TakeBoxes();
    EXPECT_EQ(boxes, *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{})
        << label;
    // The stage alone does not tell of a new background: the record naming room and girl ends in
    // stage 3, yet its background was loaded too.
    bool newBackground = c.stage == 1 || std::string(c.background) == "bmp\\room.bmp";
    if (!newBackground) {
      EXPECT_EQ(backgroundSurface, background) << label;
    } else if (*c.box) {
      // A failed load leaves no background at all; the former picture is not kept.
      EXPECT_EQ(backgroundSurface, nullptr) << label;
    } else {
      ASSERT_NE(backgroundSurface, nullptr) << label;
      EXPECT_EQ(backgroundSurface->Pixels()[0], kRoomColour) << label;
    }
    // Covers the character "E" as well: the saved name becomes "E", but the stage stays 0 and the
    // surface is untouched.
    if (c.stage != 3) {
      EXPECT_EQ(characterSurface, character) << label;
    } else if (std::string(c.character) == "bmp\\girl.bmp") {
      ASSERT_NE(characterSurface, nullptr) << label;
      EXPECT_TRUE(characterSurface->HasColorKey()) << label;
      EXPECT_EQ(characterSurface->Pixels()[1], kGirlColour) << label;
    } else {
      // A missing character picture raises no box, unlike a missing background. Stage 3 still
      // runs, with no surface.
      EXPECT_EQ(characterSurface, nullptr) << label;
    }
  }
}

TEST_F(RecordRulesTest, TheBoxOfAMissingBackgroundBelongsToTheWindow) {
  OpenWith(Record("頁", "bmp\\none.bmp"));
  ReadNextRecord();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].owned);
  EXPECT_EQ(host.boxes[0].type, 0u);
}

// OpenStory reads file 1, so the next read finds its end and takes the record of file 2 as a first
// record. Its text holds the marks that would set choiceMode or pictureOnly on a next record; here
// they have no effect and skipMode stays on. The character "E" does not reach the saved name
// either.
TEST_F(RecordRulesTest, AFirstRecordGetsNeitherThePreScanNorTheCharacterEmptyRule) {
  WriteScenario(1, Record("一", "S", "bmp\\girl.bmp"));
  WriteScenario(2, Record("あ＾い＠う", "S", "E"));
  OpenStory();
  game.pictureOnly = 1;
  game.skipMode = 1;
  ClearBackBuffer();
  ReadNextRecord();
  EXPECT_EQ(Utf8(game.text), "あ＾い＠う");
  EXPECT_EQ(Utf8(game.savedCharacterName), "bmp\\girl.bmp");
  EXPECT_EQ(game.choiceMode, 0);
  EXPECT_EQ(game.skipMode, 1);
  EXPECT_EQ(game.pictureOnly, 0) << "an opening clears the picture-only page";
  EXPECT_EQ(game.pictureOnlySeen, 0);
  EXPECT_FALSE(TextDrawn());
}

// With nothing seen yet, the scan runs whatever the stage is. Once a picture-only page was seen it
// needs stage 0, judged after the record's background was applied: room.bmp sets stage 1, so "あ＾い"
// then leaves choiceMode at 0 and skipMode at 1. Drawing the text is a separate matter and needs
// stage 0 in both situations, which is why the second case finds the choice but draws nothing.
TEST_F(RecordRulesTest, ThePreScanRunsUntilAPictureOnlyPageWasSeenAndThenOnlyInStageZero) {
  struct Case {
    uint8_t seen;
    int stageBefore;
    const char *background, *text;
    uint8_t choiceMode, skipMode, pictureOnly;
    bool drawn;
  } cases[] = {
      {0, 0, "S", "あ＾い", 1, 0, 0, true},
      {0, 0, "bmp\\room.bmp", "あ＾い", 1, 0, 0, false},
      {1, 0, "bmp\\room.bmp", "あ＾い", 0, 1, 0, false},
      {1, 0, "S", "あ＾い", 1, 0, 0, true},
      {1, 1, "S", "あ＾い", 0, 1, 0, false}, // a stage left by an earlier record counts
      {0, 0, "S", "＠あ", 0, 1, 1, true},
      {0, 0, "S", "あい", 0, 1, 0, true},
  };
  for (const auto &c : cases) {
    OpenWith(Record(c.text, c.background));
    // These must follow OpenWith, which sets the stage to 0 itself. skipMode starts at 1 so that a
    // 0 afterwards shows that the scan found a choice and ended skipping.
    game.pictureOnlySeen = c.seen;
    game.stage = static_cast<uint8_t>(c.stageBefore);
    game.skipMode = 1;
    game.choiceMode = 0;
    ClearBackBuffer();
    ReadNextRecord();
    std::string label = std::string(c.text) + " " + c.background + " seen " +
                        std::to_string(c.seen) + " stage " + std::to_string(c.stageBefore);
    EXPECT_EQ(game.choiceMode, c.choiceMode) << label;
    EXPECT_EQ(game.skipMode, c.skipMode) << label;
    EXPECT_EQ(game.pictureOnly, c.pictureOnly) << label;
    EXPECT_EQ(TextDrawn(), c.drawn) << label;
  }
}

// The record has no mark and is read in stage 0, where the scan does run. Finding no mark
// therefore does not clear the flag; an opening does.
TEST_F(RecordRulesTest, ANextRecordLeavesAPictureOnlyPageSet) {
  OpenWith(Record("あ", "S"));
  game.pictureOnly = 1;
  game.pictureOnlySeen = 1;
  ReadNextRecord();
  EXPECT_EQ(game.pictureOnly, 1);
}

// "E" changes the saved name but leaves the surface alone, and the "S" after it changes neither.
// From then on the picture held and the name saved disagree.
TEST_F(RecordRulesTest, ASecondCharacterNameOfSShowsTheOldPictureWhileTheSavedNameStaysE) {
  OpenWith(Record("一", "S", "bmp\\girl.bmp") + Record("二", "S", "E") + Record("三", "S", "S"));
  ReadNextRecord();
  IDirectDrawSurface7 *girl = characterSurface;
  ReadNextRecord();
  ReadNextRecord();
  EXPECT_EQ(characterSurface, girl);
  EXPECT_EQ(Utf8(game.savedCharacterName), "E");
}

// The records are read with no frame between them, so a start asked for by one is still pending at
// the next. While it is, "S" leaves musicName alone: a, b, "S" ends with b and plays b alone. "E"
// cancels the pending start, so after a, "E", "S" the keyword itself lands in musicName and the
// log holds just a stop.
TEST_F(RecordRulesTest, KeepingTheMusicWhileAStartIsPendingStartsTheFileLastNamed) {
  dir.Write("midi/a.mid", MidiFileBytes({{0, 480, 60}}));
  dir.Write("midi/b.mid", MidiFileBytes({{0, 480, 67}}));
  struct Case {
    std::vector<const char *> music;
    const char *musicName;
    std::vector<std::string> log; // the music started or stopped by the records and a frame
  } cases[] = {
      {{"midi\\a.mid", "S", "S"}, "midi\\a.mid", {"play midi\\a.mid"}},
      {{"midi\\a.mid", "midi\\b.mid", "S"}, "midi\\b.mid", {"play midi\\b.mid"}},
      {{"midi\\a.mid", "E", "S"}, "S", {"stop"}},
      {{"E", "S"}, "S", {"stop"}},
      {{"S"}, "S", {}},
  };
  for (const auto &c : cases) {
    std::string records;
    for (const char *music : c.music)
      records += Record("頁", "S", "S", music);
    OpenWith(records);
    // Forgets the music calls made while opening, which are not part of the case.
    host.music.clear();
    for (size_t i = 0; i < c.music.size(); ++i)
      ReadNextRecord();
    EXPECT_EQ(Utf8(game.musicName), c.musicName);
    RunFrames(1);
    std::vector<std::string> log;
    for (const auto &record : host.music)
      log.push_back(record.play ? "play " + record.name.value_or("-") : "stop");
    EXPECT_EQ(log, c.log) << c.music.front();
    EXPECT_EQ(game.musicChangePending, 0);
  }
}

// The frame between the reads carries out the start and clears the pending flag. The following "S"
// is then stored as it stands, where a read without that frame would have kept the file name.
TEST_F(RecordRulesTest, AfterAStartKeepingTheMusicKeepsTheKeyword) {
  OpenWith(Record("一", "S", "S", "midi\\a.mid") + Record("二", "S", "S", "S"));
  ReadNextRecord();
  RunFrames(1);
  ReadNextRecord();
  EXPECT_EQ(Utf8(game.musicName), "S");
  EXPECT_EQ(game.musicChangePending, 0);
}

} // namespace
