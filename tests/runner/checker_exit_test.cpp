/*
 * Runs the player's --check from outside and holds it to its exit status: 0 for a story without
 * faults, 1 when errors are found, 2 when the directory holds no story. What is found in a story
 * goes to standard output; a refusal goes to standard error and leaves standard output empty.
 * Playing the same directory must give the checker's own refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/runner_fixture.h"
#include "support/sjis.h"

namespace {

using CheckerExit = RunnerTest;

TEST_F(CheckerExit, ZeroForACleanStoryWithItsGraph) {
  RunResult result = Launch({"--check", "--graph", "story.svg", story.path()});
  EXPECT_EQ(result.status, 0) << result.output << result.errors;
  EXPECT_EQ(result.output, "0 errors, 0 warnings\n");
  EXPECT_NE(work.Read("story.svg").find("</svg>"), std::string::npos);
}

TEST_F(CheckerExit, OneWithErrorsReportedOnStandardOutput) {
  WriteStory(Record("はじめ", "bmp\\部屋.bmp"));
  RunResult result = Launch({"--check", story.path()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "txt\\scn01.txt:1: error: record 1: background \"bmp\\部屋.bmp\" not "
                           "found\n1 error, 0 warnings\n");
}

TEST_F(CheckerExit, TwoWhenTheDirectoryIsNotAStory) {
  RunResult result = Launch({"--check", work.path()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  // Said to a person on Linux: the names in its spelling.
  EXPECT_NE(result.errors.find("is not a story: it has none of txt/scn01.txt to txt/scn04.txt"),
            std::string::npos)
      << result.errors;
}

// No display is needed: the player says it before it looks for one.
TEST_F(CheckerExit, ThePlayerSaysTheSameInOneLineAndExitsTwo) {
  RunResult checked = Launch({"--check", work.path()});
  for (const char *mode : {"--window", ""}) {
    // The empty mode stands for no option at all, so it is erased: left in, it would be passed as
    // an empty argument.
    std::vector<std::string> arguments{mode, work.path()};
    if (!*mode)
      arguments.erase(arguments.begin());
    RunResult played = Launch(arguments);
    EXPECT_EQ(played.status, 2) << mode;
    EXPECT_EQ(played.output, "");
    EXPECT_EQ(played.errors, checked.errors);
  }
  EXPECT_EQ(std::count(checked.errors.begin(), checked.errors.end(), '\n'), 1) << checked.errors;
}

// Without a directory the check takes the one it was started in, and its message names it ".".
TEST_F(CheckerExit, TheCurrentDirectoryByDefault) {
  RunResult result = Launch({"--check"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.errors.find(". is not a story"), std::string::npos) << result.errors;
}

} // namespace
