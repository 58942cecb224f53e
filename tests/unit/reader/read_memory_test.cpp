/*
 * Checks a record of the pages read, kept as runs of consecutive records within a file. Pages
 * marked singly and runs added whole must merge wherever they touch or overlap. The record is then
 * written as text and parsed back: a wrong first line rejects the whole text, a bad later line
 * costs only itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "reader/read_memory.h"

namespace {

// Pages marked in this order leave these runs.
struct MarkCase {
  std::vector<int> records;
  size_t runs;
};

TEST(ReadMemory, PagesMarkedJoinTheRunsTheyTouch) {
  // In {1, 3, 2}, 1 and 3 stand apart until 2 touches both and leaves one run. The last case keeps
  // a run at each end of int, so the neighbour of INT_MAX must not wrap round to INT_MIN.
  const MarkCase cases[] = {
      {{1, 2, 3, 4}, 1},
      {{4, 3, 2, 1}, 1},
      {{1, 3}, 2},
      {{1, 3, 2}, 1},
      {{5, 1, 9, 3, 7, 2, 8, 4, 6}, 1},
      {{INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}, 2},
  };
  for (const MarkCase &test : cases) {
    ReadMemory memory;
    for (int record : test.records) {
      EXPECT_FALSE(memory.Has({0, record}));
      EXPECT_TRUE(memory.Mark({0, record}));
      EXPECT_FALSE(memory.Mark({0, record})) << "read once";
    }
    EXPECT_EQ(memory.RunCount(), test.runs);
    for (int record : test.records)
      EXPECT_TRUE(memory.Has({0, record}));
  }
}

TEST(ReadMemory, KnowsAPageByItsFileAndRecord) {
  ReadMemory memory;
  memory.AddRun(1, 10, 20);
  EXPECT_TRUE(memory.Has({1, 10}));
  EXPECT_TRUE(memory.Has({1, 20}));
  EXPECT_FALSE(memory.Has({1, 9}));
  EXPECT_FALSE(memory.Has({1, 21}));
  EXPECT_FALSE(memory.Has({0, 15}));
  EXPECT_FALSE(memory.Has({2, 15}));
  // Both ends belong to a run, so 21 joins on to 20 without overlapping it; 5 to 12 then overlaps
  // the front, giving 5 to 30.
  memory.AddRun(1, 21, 30);
  memory.AddRun(1, 5, 12);
  EXPECT_EQ(memory.RunCount(), 1u);
  memory.AddRun(1, 1, 100);
  EXPECT_EQ(memory.RunCount(), 1u);
  EXPECT_TRUE(memory.Has({1, 1}));
  EXPECT_TRUE(memory.Has({1, 100}));
}

TEST(ReadMemory, ItsTextReadsBackTheSame) {
  ReadMemory memory;
  memory.AddRun(0, 1, 57);
  memory.AddRun(0, 60, 80);
  memory.AddRun(3, INT_MIN, INT_MIN);
  memory.AddRun(-2, 7, INT_MAX);
  const std::string text = memory.Text();
  EXPECT_NE(text.find("\n0 1 57\n0 60 80\n"), std::string::npos) << text;
  const ParsedReadMemory parsed = ParseReadMemory(text);
  EXPECT_TRUE(parsed.recognised);
  EXPECT_EQ(parsed.ignoredLines, 0);
  EXPECT_EQ(parsed.memory.Text(), text);
}

// What the lines after the first hold; the runs kept and the lines passed over.
struct LinesCase {
  const char *lines;
  size_t runs;
  int ignored;
};

TEST(ReadMemory, LinesThatAreNotRunsArePassedOver) {
  // Blank lines and comments are not counted as ignored. 2147483648 is one above INT_MAX. The last
  // line of the last case counts though no newline ends it.
  const LinesCase cases[] = {
      {"0 1 5\n", 1, 0},
      {"0 1 5\r\n1 2 3\r\n", 2, 0},
      {"\n# a comment\n  0\t1 5  \n", 1, 0},
      {"0 5 1\n", 0, 1},
      {"0 1\n0 1 2 3\n", 0, 2},
      {"0 1 x\n0x1 1 2\n0 1 2147483648\n", 0, 3},
      {"0 1 5\n0 -1 +2\n0 10 11", 2, 1},
  };
  for (const LinesCase &test : cases) {
    const ParsedReadMemory parsed =
        ParseReadMemory(std::string("vnplayer pages read 1\n") + test.lines);
    EXPECT_TRUE(parsed.recognised) << test.lines;
    EXPECT_EQ(parsed.memory.RunCount(), test.runs) << test.lines;
    EXPECT_EQ(parsed.ignoredLines, test.ignored) << test.lines;
  }
}

TEST(ReadMemory, AFileOfAnythingElseIsNotOne) {
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(28);
  std::string noise(64 << 10, '\0');
  for (char &byte : noise)
    byte = static_cast<char>(random());
  for (const std::string &text : {std::string(), std::string("0 1 5\n"),
                                  std::string("vnplayer pages read 2\n0 1 5\n"), noise}) {
    const ParsedReadMemory parsed = ParseReadMemory(text);
    EXPECT_FALSE(parsed.recognised);
    EXPECT_EQ(parsed.memory.RunCount(), 0u);
  }
}

} // namespace
