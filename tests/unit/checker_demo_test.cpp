/*
 * Checks the story named by VN_DEMO_STORY and turns each diagnostic into a failure of its own;
 * without that macro it skips.
 */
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

} // namespace
