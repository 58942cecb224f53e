/*
 * Checks the story checker as its user meets it: the exit status, the report on the output stream
 * and the messages on the error stream. RunOn calls RunCheck on a directory with string streams in
 * place of the real ones. Status 0 means no errors, 1 that the story has some, and 2 that the
 * directory is no story or the graph could not be written.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "unit/checker/story.h"

namespace {

struct CheckRun {
  int status;
  std::string out;
  std::string err;
};

// With no graph path given, an empty one is passed on and only the check is made.
CheckRun RunOn(const std::string &directory, const std::string &graph = "") {
  std::ostringstream out, err;
  int status = RunCheck({directory, graph}, out, err);
  return {status, out.str(), err.str()};
}

TEST(CheckerRun, ExitsZeroWithWarningsOnlyAndOneWithErrors) {
  CheckerStory story;
  EXPECT_EQ(RunOn(story.dir.path()).status, 0);
  EXPECT_EQ(RunOn(story.dir.path()).out, "0 errors, 0 warnings\n");

  // Two single-byte characters are worth a warning but not an error, so the status stays 0.
  story.Scenario(2, CheckerRecord("ab"));
  CheckRun warned = RunOn(story.dir.path());
  EXPECT_EQ(warned.status, 0);
  // Takes the last line only. The search starts at size - 2 to step over the closing newline,
  // finds the one before the summary, and the text after it is compared.
  EXPECT_EQ(warned.out.substr(warned.out.rfind('\n', warned.out.size() - 2) + 1),
            "0 errors, 1 warning\n");

  // The warning from above is still there, so this run has both kinds: the errors decide the
  // status, and the fixed pictures are reported before the scenario files.
  story.Remove("bmp/bar.bmp");
  story.Remove("bmp/black.bmp");
  CheckRun failed = RunOn(story.dir.path());
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "bmp\\bar.bmp: error: fixed picture not found\n"
                        "bmp\\black.bmp: error: fixed picture not found\n"
                        "txt\\scn02.txt:1: warning: record 1: text has single-byte characters "
                        "\"ab\"; two of them share one glyph cell\n"
                        "2 errors, 1 warning\n");
  EXPECT_EQ(failed.err, "");
}

// Of 1,010 faults of each of two kinds, ten of each are shown, each ten followed by
// what is left of its kind; the summary counts them all.
TEST(CheckerRun, SumsUpRepeatedReportsAfterTenOfEachKind) {
  CheckerStory story;
  std::string file;
  // Each turn adds two records, so odd records have the warning and even ones the error, 2,020
  // records in all.
  for (int pair = 0; pair < 1010; ++pair)
    file += CheckerRecord("ab") + CheckerRecord("ページ", "bmp\\none.bmp");
  story.Scenario(2, file);
  std::string expected;
  // The first 20 records hold the ten shown of each kind.
  for (int record = 1; record <= 20; ++record) {
    const std::string where = "txt\\scn02.txt:" + std::to_string(record) + ": ";
    if (record % 2 == 1)
      expected += where + "warning: record " + std::to_string(record) +
                  ": text has single-byte characters \"ab\"; two of them share one glyph cell\n";
    else
      expected += where + "error: record " + std::to_string(record) +
                  ": background \"bmp\\none.bmp\" not found\n";
    // Record 19 is the tenth warning, so its remainder line, 1,010 - 10 = 1,000, comes before the
    // error of record 20. The errors reach ten at record 20 and get theirs after the loop.
    if (record == 19)
      expected += "txt\\scn02.txt: warning: … and 1,000 more like it\n";
  }
  expected += "txt\\scn02.txt: error: … and 1,000 more like it\n1010 errors, 1010 warnings\n";
  CheckRun run = RunOn(story.dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, expected);
}

// Three ways to be no story: a folder without scenario files, a path that does not exist, and a
// plain file. Nothing goes to the output stream, and the error names the path given.
TEST(CheckerRun, ExitsTwoWhenTheDirectoryIsNotAStory) {
  TempDir empty;
  empty.Write("bmp/MW.bmp", "");
  for (const std::string &directory :
       {empty.path(), empty.path() + "/none", empty.path() + "/bmp/MW.bmp"}) {
    CheckRun run = RunOn(directory);
    EXPECT_EQ(run.status, 2) << directory;
    EXPECT_EQ(run.out, "") << directory;
    EXPECT_NE(run.err.find(directory), std::string::npos) << run.err;
  }
}

TEST(CheckerRun, WritesTheGraphOrExitsTwo) {
  CheckerStory story;
  EXPECT_EQ(RunOn(story.dir.path(), story.dir.path() + "/story.svg").status, 0);
  EXPECT_NE(story.dir.Read("story.svg").find("</svg>"), std::string::npos);
  // The story is the one that just passed with status 0, so the 2 can come only from the graph,
  // whose folder does not exist.
  CheckRun unwritable = RunOn(story.dir.path(), story.dir.path() + "/no/such/dir/story.svg");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("story.svg"), std::string::npos);
}

} // namespace
