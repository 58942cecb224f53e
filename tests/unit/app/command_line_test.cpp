/*
 * Checks ParseCommandLine through two tables: lines it must accept, compared with the CommandLine
 * expected, and lines it must refuse with an exact UsageError message. Small builders make the
 * expected values, changing only what a kind of run sets and leaving the other fields at their
 * defaults, so a row also shows that options not given stay untouched. Both suites name their rows
 * in words through CaseName.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

using Arguments = std::vector<std::string>;

struct ParseCase {
  Arguments arguments;
  CommandLine expected;
  friend void PrintTo(const ParseCase &c, std::ostream *out) {
    for (const std::string &argument : c.arguments)
      *out << argument << " ";
  }
};

// The default "." is what the parser has to give when no folder is named.
CommandLine Line(RunMode mode, std::string gameDirectory = ".") {
  CommandLine line;
  line.mode = mode;
  line.gameDirectory = std::move(gameDirectory);
  return line;
}

// An empty optional means the option was not given, which the comparison keeps apart from a given
// value: --volume 0 must give 0, not nullopt, and --window must give false.
CommandLine Desktop(std::optional<bool> fullScreen, std::optional<int> volume,
                    std::optional<std::string> soundFont, bool faithful) {
  CommandLine line = Line(RunMode::Desktop, "STORY");
  line.fullScreen = fullScreen;
  line.volume = volume;
  line.soundFont = std::move(soundFont);
  line.faithful = faithful;
  return line;
}

// Rows that use this have to pass play.txt and STORY, since both are fixed here.
CommandLine Headless(std::vector<std::string> faults, bool logOpens) {
  CommandLine line = Line(RunMode::Headless, "STORY");
  line.faults = std::move(faults);
  line.logOpens = logOpens;
  line.scriptFile = "play.txt";
  return line;
}

CommandLine Check(std::string graphFile) {
  CommandLine line = Line(RunMode::Check);
  line.graphFile = std::move(graphFile);
  return line;
}

class ParsedCommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedCommandLine, GivesEachValue) {
  const CommandLine got = ParseCommandLine(GetParam().arguments);
  // Fields are compared one at a time, so that a failure names the one that differs; a field added
  // to CommandLine is not checked until it has a line here.
  const CommandLine &expected = GetParam().expected;
  EXPECT_EQ(got.mode, expected.mode);
  EXPECT_EQ(got.fullScreen, expected.fullScreen);
  EXPECT_EQ(got.volume, expected.volume);
  EXPECT_EQ(got.soundFont, expected.soundFont);
  EXPECT_EQ(got.faithful, expected.faithful);
  EXPECT_EQ(got.faults, expected.faults);
  EXPECT_EQ(got.logOpens, expected.logOpens);
  EXPECT_EQ(got.scriptFile, expected.scriptFile);
  EXPECT_EQ(got.graphFile, expected.graphFile);
  EXPECT_EQ(got.gameDirectory, expected.gameDirectory);
}

// The rows cover both ends of the volume range, an option given twice, --fail collecting its
// values in order, and --script standing before the --headless it goes with.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsedCommandLine,
    testing::Values(ParseCase{{}, Line(RunMode::Desktop)},
                    ParseCase{{"STORY"}, Desktop(std::nullopt, std::nullopt, std::nullopt, false)},
                    ParseCase{{"--window", "STORY", "--volume", "0"},
                              Desktop(false, 0, std::nullopt, false)},
                    ParseCase{{"--fullscreen", "--fullscreen", "--volume", "100", "--soundfont",
                               "gm.sf3", "--faithful", "STORY"},
                              Desktop(true, 100, "gm.sf3", true)},
                    ParseCase{{"--headless", "--fail", "CreateDevice", "--fail", "SetRepeats",
                               "--log-opens", "--script", "play.txt", "STORY"},
                              Headless({"CreateDevice", "SetRepeats"}, true)},
                    ParseCase{{"--script", "play.txt", "--headless", "STORY"}, Headless({}, false)},
                    ParseCase{{"--check", "--graph", "story.svg"}, Check("story.svg")},
                    // Help and version stop the reading: nothing after them counts.
                    ParseCase{{"-h", "--bogus", "--window", "--fullscreen"}, Line(RunMode::Help)},
                    ParseCase{{"--version", "one", "two"}, Line(RunMode::Version)},
                    // A lone dash is a folder's name.
                    ParseCase{{"-"}, Line(RunMode::Desktop, "-")}),
    // The arguments in words; a lone dash, which has none, as Dash.
    [](const testing::TestParamInfo<ParseCase> &info) {
      // CaseName would drop a lone dash and give Empty, the name the row without arguments already
      // has; hence the word.
      std::string words;
      for (const std::string &argument : info.param.arguments)
        words.append(argument == "-" ? "dash" : argument).append(" ");
      return CaseName(words);
    });

// The message serves twice: as the expected text and, through PrintTo and PrintedName, as the
// test's name. Two messages therefore have to differ within the first 48 characters of the name
// made from them.
struct ErrorCase {
  Arguments arguments;
  std::string message;
  friend void PrintTo(const ErrorCase &c, std::ostream *out) { *out << c.message; }
};

class RefusedCommandLine : public testing::TestWithParam<ErrorCase> {};

TEST_P(RefusedCommandLine, SaysWhy) {
  try {
    ParseCommandLine(GetParam().arguments);
    // Reached only when nothing was thrown; without it an accepted line would pass unnoticed.
    ADD_FAILURE() << "no usage error";
  } catch (const UsageError &error) {
    EXPECT_EQ(error.what(), GetParam().message);
  }
}

// Of the volume rows, 50% shows that trailing characters spoil a number, and 101 is the first
// value past the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    testing::Values(
        ErrorCase{{"--headless", "--check"},
                  "--check cannot be combined with the other mode given"},
        ErrorCase{{"--fullscreen", "--window"}, "--window and --fullscreen cannot be combined"},
        ErrorCase{{"--volume", "50%"}, "--volume: \"50%\" is not a number from 0 to 100"},
        ErrorCase{{"--volume", "101"}, "--volume: \"101\" is not a number from 0 to 100"},
        ErrorCase{{"--soundfont"}, "--soundfont needs a value"},
        ErrorCase{{"--headless", "--script", "s", "--fail", "Nothing"},
                  "--fail: unknown operation \"Nothing\""},
        ErrorCase{{"--log-opens"}, "--fail, --log-opens and --script go with --headless"},
        ErrorCase{{"--headless", "--script", "s", "--faithful"},
                  "--window, --fullscreen, --volume, --soundfont and --faithful go only with "
                  "playing the story"},
        ErrorCase{{"-x"}, "unknown option -x"},
        ErrorCase{{"one", "two"}, "more than one GAME_DIR"}),
    PrintedName());

} // namespace
