/*
 * Holds the player to what it says and returns for its arguments and for the lines of a headless
 * script. Both tests are tables: each row is launched in a fresh fixture, and its exit status and
 * a part of its message are compared. Status 2 marks a refusal, told on standard error.
 */
#include "runner/runner_fixture.h"
#include "support/case_name.h"
#include "support/quoted_text.h"

namespace {

struct MalformedCase {
  const char *script;
  int line;
  friend void PrintTo(const MalformedCase &c, std::ostream *out) {
    *out << QuotedText(c.script) << " at line " << c.line;
  }
};

class MalformedScript : public RunnerTest, public ::testing::WithParamInterface<MalformedCase> {};

// The fault may stand after good lines, as in "frames 1\nstate\njump\n", yet standard output must
// stay empty: the whole script is read before its first command runs.
TEST_P(MalformedScript, StopsBeforeAnythingRuns) {
  RunResult result = Run(GetParam().script);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_NE(result.errors.find("script.txt:" + std::to_string(GetParam().line) + ":"),
            std::string::npos)
      << result.errors;
  // The game writes a default save at its start when it finds none, so a missing file shows that
  // it never started.
  EXPECT_FALSE(story.Exists("save/save.txt")) << "the program started";
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedScript,
                         ::testing::Values(MalformedCase{"frames 1\nstate\njump\n", 3},
                                           MalformedCase{"\n# a comment\nmove 10\n", 3},
                                           MalformedCase{"tick fast\n", 1},
                                           MalformedCase{"frames 2\nfail Flip\n", 2},
                                           MalformedCase{"answer\n", 1}),
                         NameBy(&MalformedCase::script));

struct ArgumentsCase {
  std::vector<std::string> arguments; // STORY stands for the story's directory
  int status;
  const char *output; // a part of standard output, or of standard error for status 2
  friend void PrintTo(const ArgumentsCase &c, std::ostream *out) {
    const char *separator = "";
    for (const auto &argument : c.arguments) {
      *out << separator << argument;
      separator = " ";
    }
  }
};

class Arguments : public RunnerTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(Arguments, GiveStatusAndMessage) {
  // An empty script is enough for the rows that name script.txt, so their refusal has another
  // cause; missing.txt is never written.
  work.Write("script.txt", "");
  // A copy, since the parameter is const. The story's path is known only once the fixture exists,
  // after the table was built, hence the placeholder.
  auto arguments = GetParam().arguments;
  for (auto &argument : arguments)
    if (argument == "STORY")
      argument = story.path();
  RunResult result = Launch(arguments);
  EXPECT_EQ(result.status, GetParam().status) << result.errors;
  const std::string &text = GetParam().status == 2 ? result.errors : result.output;
  EXPECT_NE(text.find(GetParam().output), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    ::testing::Values(
        ArgumentsCase{{"--help"}, 0, "--headless [--fail OP]... [--log-opens] --script FILE"},
        ArgumentsCase{{"--version"}, 0, "vnplayer "},
        ArgumentsCase{{"--bogus"}, 2, "unknown option --bogus"},
        ArgumentsCase{{"--headless", "STORY"}, 2, "--headless needs --script FILE"},
        ArgumentsCase{{"--script", "script.txt", "STORY"}, 2, "go with --headless"},
        ArgumentsCase{{"--headless", "--script"}, 2, "--script needs a value"},
        ArgumentsCase{{"--headless", "--fail", "Flip", "--script", "script.txt", "STORY"},
                      2,
                      "unknown operation \"Flip\""},
        ArgumentsCase{{"--headless", "--script", "missing.txt", "STORY"}, 2, "missing.txt"},
        ArgumentsCase{{"--headless", "--script", "script.txt", "STORY", "STORY"},
                      2,
                      "more than one GAME_DIR"},
        ArgumentsCase{{"--headless", "--script", "script.txt", "no-such-dir"}, 2, "no-such-dir"},
        ArgumentsCase{{"--window", "--check", "STORY"}, 2, "--window"},
        ArgumentsCase{{"--check", "STORY"}, 0, "0 errors, 0 warnings"},
        ArgumentsCase{{"--graph", "story.svg", "STORY"}, 2, "--graph goes with --check"},
        ArgumentsCase{{"--check", "--graph"}, 2, "--graph needs a value"},
        ArgumentsCase{{"--help"}, 0, "--volume N"}, ArgumentsCase{{"--help"}, 0, "settings.conf"},
        ArgumentsCase{{"--volume", "-5", "STORY"}, 2, "from 0 to 100"},
        ArgumentsCase{{"--volume", "1e99", "STORY"}, 2, "from 0 to 100"},
        ArgumentsCase{{"--volume"}, 2, "--volume needs a value"},
        ArgumentsCase{{"--window", "--fullscreen", "STORY"}, 2, "cannot be combined"},
        ArgumentsCase{{"--check", "--soundfont", "x.sf2", "STORY"}, 2, "go only with playing"}),
    [](const testing::TestParamInfo<ArgumentsCase> &info) {
      // The expected text is part of the name because --help stands in three rows, and GoogleTest
      // wants each name in a suite to be unique.
      return CaseName(testing::PrintToString(info.param) + " gives " + info.param.output);
    });

} // namespace
