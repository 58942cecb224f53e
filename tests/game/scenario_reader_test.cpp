/*
 * Feeds scenario files, well formed and broken, to OpenStory and ReadNextRecord and checks the
 * fields, counters and stage that result. A record is a run of tokens parted by whitespace: text,
 * background, five numbers, three names and a last number. When a file has no more records, the
 * same read moves on to the next one, so a single call may pass several files. ResetToTitle has to
 * come before OpenStory when a test opens the story again, since a story already open is not
 * opened twice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/game_state.h"
#include "platform/win32.h"
#include "scenario/scenario_reader.h"
#include "support/sjis.h"
#include "support/story_fixture.h"

namespace {

class ScenarioReaderTest : public StoryTest {
protected:
  // Numbered plain pages "<prefix>1" to "<prefix>count".
  void WritePages(int number, const std::string &prefix, int count) {
    std::string records;
    for (int i = 1; i <= count; ++i)
      records += Record(prefix + std::to_string(i), "S");
    WriteScenario(number, records);
  }
  std::string Text() const { return Utf8(game.text); }
};

// recordIndex grows with a normal read and stands still while fast-forwarding, so the second step
// stays at 2. Opening a file sets it to 1 in either mode. The first record of file 2 names a
// character, which would give stage 3, but a file change made by ReadNextRecord ends in stage 1.
TEST_F(ScenarioReaderTest, CountsRecordsAndChainsTheFiles) {
  WritePages(1, "一の", 3);
  WriteScenario(2, Record("二の1", "S", "bmp\\none.bmp") + Record("二の2", "S"));
  struct Step {
    bool fastForwarding;
    const char *text;
    int scenarioIndex, recordIndex, stage;
  } steps[] = {
      {false, "一の2", 0, 2, 0},
      {true, "一の3", 0, 2, 0},
      {true, "二の1", 1, 1, 1}, // the opening counts even while fast-forwarding
      {false, "二の2", 1, 2, 0},
  };
  OpenStory();
  EXPECT_EQ(Text(), "一の1");
  EXPECT_EQ(game.recordIndex, 1);
  for (const auto &step : steps) {
    game.fastForwarding = step.fastForwarding;
    // Clears the stage of the step before, so that the one checked was set by this read.
    game.stage = 0;
    ReadNextRecord();
    EXPECT_EQ(Text(), step.text);
    EXPECT_EQ(game.scenarioIndex, step.scenarioIndex) << step.text;
    EXPECT_EQ(game.recordIndex, step.recordIndex) << step.text;
    EXPECT_EQ(game.stage, step.stage) << step.text << ": a first record after a file is wiped in";
    EXPECT_EQ(game.scenarioOpen, 1);
  }
}

TEST_F(ScenarioReaderTest, EnsureScenarioOpenOpensOnce) {
  WritePages(1, "一の", 2);
  for (int frame = 0; frame < 3; ++frame)
    OpenStory();
  EXPECT_EQ(TakeOpens(), std::vector<std::string>{"txt\\scn01.txt"});
  EXPECT_EQ(game.recordIndex, 1);
}

// The index counts from zero, so 3 is the fourth file. Past its end each read still raises the
// index, to 4, 5 and 6, and starts stage 1 again, but opens no file and leaves the fields alone.
// scenarioOpen stays 1 with no file behind it, which keeps OpenStory from opening one.
TEST_F(ScenarioReaderTest, AfterTheFourthFileTheLastPageStaysAndEveryReadWipesAgain) {
  WritePages(4, "四の", 2);
  game.scenarioIndex = 3;
  OpenStory();
  ReadNextRecord();
  std::string last = RecordFields();
  TakeOpens();
  for (int read = 1; read <= 3; ++read) {
    game.stage = 0;
    ReadNextRecord();
    EXPECT_EQ(game.scenarioIndex, 3 + read);
    EXPECT_EQ(game.recordIndex, 0);
    EXPECT_EQ(game.scenarioOpen, 1);
    EXPECT_EQ(game.scenarioFile, nullptr);
    EXPECT_EQ(game.stage, 1);
    EXPECT_EQ(RecordFields(), last);
  }
  EXPECT_TRUE(TakeOpens().empty());
}

// The failed open counts as open, so the second OpenStory neither tries again nor shows a second
// box. The read moves the index to 1 without opening file 2, although that file exists.
TEST_F(ScenarioReaderTest, AMissingFileSaysSoOnceAndReadsNothing) {
  WritePages(2, "二の", 1);
  std::string before = RecordFields();
  OpenStory();
  OpenStory();
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"ウィンドウ|ファイルオープン失敗"});
  ASSERT_EQ(host.boxes.size(), 0u);
  EXPECT_EQ(game.recordIndex, 0);
  EXPECT_EQ(game.scenarioFile, nullptr);
  ReadNextRecord();
  EXPECT_EQ(game.scenarioIndex, 1);
  EXPECT_EQ(game.stage, 1);
  EXPECT_EQ(RecordFields(), before) << "nothing is opened after a failed open";
  EXPECT_EQ(TakeOpens(), std::vector<std::string>{"txt\\scn01.txt"});
}

TEST_F(ScenarioReaderTest, TheMessageOfAMissingFileBelongsToTheWindow) {
  OpenStory();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].owned);
  EXPECT_EQ(host.boxes[0].type, MB_OK);
}

// The layouts differ in line breaks, tabs, vertical tabs, form feeds, a plus sign and the space at
// the end, yet must give the same two records. The third read has to land in file 2: whitespace
// left at the end must not pass for one more record.
TEST_F(ScenarioReaderTest, WhitespaceOfAnyKindSeparatesFields) {
  const std::string expected[] = {"a|bmp\\b.bmp|1 -2 3|4|2|c|d|midi\\e.mid|5",
                                  "f|S|0 0 0|0|0|S|E|S|0"};
  const std::string layouts[] = {
      "a bmp\\b.bmp 1 -2 3 4 2 c d midi\\e.mid 5 f S 0 0 0 0 0 S E S 0",
      "a\nbmp\\b.bmp\n1\n-2\n3\n4\n2\nc\nd\nmidi\\e.mid\n5\nf\nS\n0\n0\n0\n0\n0\nS\nE\nS\n0\n",
      "\r\n\t a\tbmp\\b.bmp\v1\f-2\r\n3 4  2\t\tc d midi\\e.mid 5\r\n\r\nf S 0 0 0 0 0 S E S 0\r\n",
      "a bmp\\b.bmp +1 -2 3 4 2 c d midi\\e.mid 5\n f S 0 0 0 0 0 S E S 0 \n\n \t\n",
  };
  WritePages(2, "二の", 1);
  for (const auto &layout : layouts) {
    WriteRawScenario(1, layout);
    ResetToTitle();
    OpenStory();
    EXPECT_EQ(RecordFields(), expected[0]) << layout;
    game.musicChangePending = 0; // as after the frame that starts the music
    ReadNextRecord();
    EXPECT_EQ(RecordFields(), expected[1]) << layout;
    ReadNextRecord();
    EXPECT_EQ(game.scenarioIndex, 1) << "the whitespace after the last record ends the file";
    EXPECT_EQ(Text(), "二の1");
  }
}

// The byte works as an end-of-file mark, so the record behind it is not read and the next call
// goes on to file 2.
TEST_F(ScenarioReaderTest, AByte1AEndsTheFile) {
  WriteRawScenario(1, Sjis(Record("一の1", "S")) + "\x1A" + Sjis(Record("一の2", "S")));
  WritePages(2, "二の", 1);
  OpenStory();
  ReadNextRecord();
  EXPECT_EQ(Text(), "二の1");
  EXPECT_EQ(game.scenarioIndex, 1);
}

// The limits are 64999 characters for the text and 39 for a name, each one below its buffer to
// leave room for the terminator. Of 70000 characters the last 5001 are dropped, but they are still
// consumed. Otherwise they would be read as the background name and shift all that follows; the
// numbers 3 and 6 and the text "next" show that nothing shifted.
TEST_F(ScenarioReaderTest, OverlongTokensKeepWhatFitsAndTheRestStaysInStep) {
  struct Case {
    size_t textLength, nameLength, keptText, keptName;
  } cases[] = {
      {64999, 39, 64999, 39},
      {65000, 40, 64999, 39},
      {70000, 100, 64999, 39},
  };
  for (const auto &c : cases) {
    std::string text(c.textLength, 'x');
    std::string name(c.nameLength, 'n');
    WriteRawScenario(1, text + " " + name + " 1 2 3 4 5 " + name + " " + name + " " + name +
                            " 6 next S 0 0 0 0 0 S E S 0");
    ResetToTitle();
    OpenStory();
    EXPECT_EQ(std::strlen(game.text), c.keptText);
    for (const char *field :
         {game.backgroundName, game.characterName, game.reservedName, game.musicName})
      EXPECT_EQ(std::string(field), std::string(c.keptName, 'n'));
    EXPECT_EQ(game.branchSkip[2], 3);
    EXPECT_EQ(game.trailingNumber, 6);
    ReadNextRecord();
    EXPECT_EQ(Text(), "next") << c.textLength;
  }
}

// A number that fails does not consume its token. In the second record "x" stops the numbers after
// 1, so the other four keep 7, the names become x, 3 and 4 and the last number 5. The third record
// starts at "c": "e" fails all five numbers and becomes a name, "9" the next, and the end of the
// file leaves 4 and 5 from before.
TEST_F(ScenarioReaderTest, ANumberThatIsNotOneLeavesItsFieldsAndReadsOutOfStep) {
  WriteRawScenario(1, "a S 7 7 7 7 7 S E S 7 "
                      "b S 1 x 3 4 5 c d e 9");
  OpenStory();
  ReadNextRecord();
  EXPECT_EQ(RecordFields(), "b|S|1 7 7|7|7|x|3|4|5");
  ReadNextRecord();
  EXPECT_EQ(RecordFields(), "c|d|1 7 7|7|7|e|9|4|5") << "e fails every number; the file ends";
}

// Fields past the cut keep what the previous record put there, and the partial record still counts
// as the second. The read after it goes on to the next file.
TEST_F(ScenarioReaderTest, ARecordCutShortKeepsThePreviousValues) {
  WriteRawScenario(1, "a bmp\\a.bmp 1 2 3 4 5 c d midi\\a.mid 6 b S -1");
  WritePages(2, "二の", 1);
  OpenStory();
  TakeBoxes();
  ReadNextRecord();
  EXPECT_EQ(RecordFields(), "b|S|-1 2 3|4|5|c|d|midi\\a.mid|6");
  EXPECT_EQ(game.recordIndex, 2);
  ReadNextRecord();
  EXPECT_EQ(Text(), "二の1");
}

// An empty or blank file raises scenarioIndex but applies no record. With files 2 to 4 empty, one
// read runs from index 0 to 4, the old text stays and recordIndex is 0. The stage is still set to
// 1.
TEST_F(ScenarioReaderTest, EmptyFilesArePassedOverWithNothingAppliedOrCounted) {
  struct Case {
    const char *second, *third;
    const char *text;
    int scenarioIndex, recordIndex;
  } cases[] = {
      {"", "三の1 S 0 0 0 0 0 S E S 0", "三の1", 2, 1},
      {" \r\n\t ", "三の1 S 0 0 0 0 0 S E S 0", "三の1", 2, 1},
      {"", "", "一の1", 4, 0},
  };
  for (const auto &c : cases) {
    WritePages(1, "一の", 1);
    WriteRawScenario(2, c.second);
    // Raw files are written byte for byte, so Japanese text has to be converted here first.
    WriteRawScenario(3, Sjis(c.third));
    WriteRawScenario(4, "");
    ResetToTitle();
    OpenStory();
    game.stage = 0;
    ReadNextRecord();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(game.scenarioIndex, c.scenarioIndex);
    EXPECT_EQ(game.recordIndex, c.recordIndex);
    EXPECT_EQ(game.stage, 1);
    EXPECT_EQ(game.scenarioOpen, 1);
  }
}

// The empty file is passed over inside OpenStory rather than by a read. The record's own stage 3
// therefore stands, where ReadNextRecord would have ended in stage 1.
TEST_F(ScenarioReaderTest, AnEmptyFirstFileStartsTheGameOnTheNextOne) {
  WriteRawScenario(1, "\n");
  WriteScenario(2, Record("二の1", "S", "bmp\\none.bmp"));
  OpenStory();
  EXPECT_EQ(Text(), "二の1");
  EXPECT_EQ(game.scenarioIndex, 1);
  EXPECT_EQ(game.recordIndex, 1);
  EXPECT_EQ(game.stage, 3) << "an opening keeps the stage its record sets";
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ScenarioReaderTest, AnyBytesAreReadToTheEndWithoutOverrunningAField) {
  // A fixed seed makes a failing sample repeatable.
  std::mt19937 random(1234);
  for (int sample = 0; sample < 20; ++sample) {
    std::string bytes(static_cast<size_t>(random() % 4000), '\0');
    for (char &byte : bytes)
      byte = static_cast<char>(random() % 4 == 0 ? random() % 8 + 9 : random());
    for (int number = 1; number <= 4; ++number)
      WriteRawScenario(number, number == 2 ? std::string(300, '\0') : bytes);
    ResetToTitle();
    OpenStory();
    int reads = 0;
    // The loop ends once the index has passed the fourth file. The cap on reads turns an endless
    // scenario into a failed check instead of a hanging test.
    while (game.scenarioIndex < 4 && reads < 100000) {
      ReadNextRecord();
      ++reads;
      ASSERT_LT(std::strlen(game.text), size_t{kTextSize});
      for (const char *name :
           {game.backgroundName, game.characterName, game.reservedName, game.musicName})
        ASSERT_LT(std::strlen(name), size_t{kNameSize});
    }
    EXPECT_EQ(game.scenarioIndex, 4) << "sample " << sample;
    host.boxes.clear();
  }
}

} // namespace
