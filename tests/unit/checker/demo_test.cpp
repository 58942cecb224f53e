#include <gtest/gtest.h>

#include "checker/story_checker.h"

namespace {

TEST(CheckerDemo, TheDemoStoryChecksClean) {
#ifdef VN_DEMO_STORY
  StoryReport report = CheckStory(VN_DEMO_STORY);
  ASSERT_EQ(report.notAStory, "");
  for (const Diagnostic &diagnostic : report.diagnostics.All())
    ADD_FAILURE() << FormatDiagnostic(diagnostic);
#else
  GTEST_SKIP() << "the build has no demo story";
#endif
}

// Every click after the end wipes the last page out and loads its background again by
// name: a named background and no character bring back the same page each time.
TEST(CheckerDemo, TheLastPageComesBackWholeAfterTheEnd) {
#ifdef VN_DEMO_STORY
  StoryReport report = CheckStory(VN_DEMO_STORY);
  ASSERT_EQ(report.files.size(), 4u);
  ASSERT_GT(report.files[3].recordCount, 0);
  const StoryRecord &last = report.files[3].lastRecord;
  EXPECT_NE(last.background, "S");
  EXPECT_NE(last.background, "E");
  EXPECT_EQ(last.character, "E");
#else
  GTEST_SKIP() << "the build has no demo story";
#endif
}

} // namespace
