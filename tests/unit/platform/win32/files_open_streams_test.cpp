/*
 * Follows the number of open game streams through two opens, a failed open, an fclose and a final
 * CloseGameFiles, which must also complete the pending save.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/temp_dir.h"

namespace {

// The game keeps its scenario file open to the end; the program closes what is left.
TEST(GameStreams, AreCountedUntilClosedAndClosedAtTheEnd) {
  HeadlessHost host;
  InstallHost(&host);
  TempDir dir;
  dir.Write("txt/scn01.txt", "record");
  // Makes the save folder exist, which opening a file for writing requires.
  dir.Write("save/.keep", "");
  SetGameDirectory(dir.path());
  // The count is shared by the whole process, so the checks compare against its starting value
  // until everything is closed.
  int before = OpenGameFileCount();

  FILE *read = OpenGameFile("txt\\scn01.txt", "r");
  FILE *write = OpenGameFile("save\\save.txt", "w");
  ASSERT_NE(read, nullptr);
  ASSERT_NE(write, nullptr);
  EXPECT_EQ(OpenGameFileCount(), before + 2);
  EXPECT_EQ(OpenGameFile("txt\\missing.txt", "r"), nullptr);
  EXPECT_EQ(OpenGameFileCount(), before + 2);

  std::fputs("saved", write);
  std::fclose(read);
  EXPECT_EQ(OpenGameFileCount(), before + 1);
  CloseGameFiles();
  EXPECT_EQ(OpenGameFileCount(), 0);
  EXPECT_EQ(dir.Read("save/save.txt"), "saved");
  InstallHost(nullptr);
}

} // namespace
