/*
 * Exercises replacing or creating a file as a whole, and reading a small one within a limit. A
 * WholeFileWrite is opened with Replace or Create, filled with Write and made visible by Commit;
 * until then the bytes sit in a second folder entry, which goes away if the object is destroyed
 * uncommitted. The tests watch this from outside, through the folder's entry count, the target's
 * bytes and its mode.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Counts temporaries too, which is how a leftover would show. A default-made directory_iterator is
// the end of the walk.
size_t Entries(const std::string &folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The mask drops the file type bits. If stat fails, the zeroed struct gives mode 0, which matches
// none of the modes expected here.
unsigned ModeOf(const std::string &path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(WholeFileWrite, ReplacesTheFileOnlyWhenCommittedKeepingItsMode) {
  TempDir dir;
  const std::string target = dir.path() + "/a.txt";
  dir.Write("a.txt", "old");
  // Differs from the 0600 given to Replace, so the check at the end tells the old file's mode from
  // the one passed in.
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  {
    WholeFileWrite file;
    ASSERT_TRUE(file.Replace(target, 0600));
    ASSERT_TRUE(file.Write("new"));
    EXPECT_EQ(dir.Read("a.txt"), "old");
    // The target and the uncommitted new file.
    EXPECT_EQ(Entries(dir.path()), 2u);
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_EQ(dir.Read("a.txt"), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(WholeFileWrite, AnUncommittedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  dir.Write("a.txt", "old");
  {
    WholeFileWrite file;
    ASSERT_TRUE(file.Replace(dir.path() + "/a.txt", 0600));
    ASSERT_TRUE(file.Write("half"));
  }
  EXPECT_EQ(dir.Read("a.txt"), "old");
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(WholeFileWrite, ANewReplacementFileTakesTheModeGiven) {
  TempDir dir;
  WholeFileWrite file;
  ASSERT_TRUE(file.Replace(dir.path() + "/b.conf", 0600));
  ASSERT_TRUE(file.Write("x") && file.Commit());
  EXPECT_EQ(ModeOf(dir.path() + "/b.conf"), 0600u);
}

TEST(WholeFileWrite, ANewFileIsNeverMadeOverAnotherOrThroughALink) {
  TempDir dir;
  dir.Write("taken.png", "theirs");
  // The link points at nothing. A creation that followed it would succeed and make "elsewhere",
  // which the last check would find.
  ASSERT_EQ(symlink((dir.path() + "/elsewhere").c_str(), (dir.path() + "/link.png").c_str()), 0);
  for (const char *name : {"taken.png", "link.png"}) {
    WholeFileWrite file;
    EXPECT_FALSE(file.Create(open(dir.path().c_str(), O_PATH | O_DIRECTORY), name)) << name;
    EXPECT_EQ(file.Error(), EEXIST) << name;
  }
  EXPECT_EQ(dir.Read("taken.png"), "theirs");
  EXPECT_FALSE(fs::exists(dir.path() + "/elsewhere"));
}

TEST(WholeFileWrite, AReplacementInAFolderThatCannotBeWrittenSaysWhy) {
  WholeFileWrite file;
  // The failure comes from Replace itself, before there is anything to write or commit.
  EXPECT_FALSE(file.Replace("/nonexistent-folder/a.txt", 0600));
  EXPECT_EQ(file.Error(), ENOENT);
}

TEST(ReadSmallFile, ReadsOnlyARegularFileNoLargerThanAsked) {
  TempDir dir;
  dir.Write("small", "12345");
  ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink((dir.path() + "/small").c_str(), (dir.path() + "/link").c_str()), 0);
  // "small" has 5 bytes, so the limit is inclusive: 5 reads it and 4 does not. A link to a regular
  // file is followed. The error stays 0 where the file was found but turned down, and carries
  // errno's value where it was missing.
  struct Case {
    const char *name;
    size_t maxBytes;
    FileRefusal refusal;
    int error;
    bool read;
  } cases[] = {
      {"small", 5, FileRefusal::None, 0, true},
      {"link", 5, FileRefusal::None, 0, true},
      {"small", 4, FileRefusal::TooLarge, 0, false},
      {"fifo", 5, FileRefusal::NotRegular, 0, false},
      {"missing", 5, FileRefusal::Missing, ENOENT, false},
  };
  for (const Case &c : cases) {
    const HostFile file = ReadSmallFile(dir.path() + "/" + c.name, c.maxBytes);
    EXPECT_EQ(file.refusal, c.refusal) << c.name;
    EXPECT_EQ(file.error, c.error) << c.name;
    EXPECT_EQ(file.bytes.has_value(), c.read) << c.name;
    EXPECT_EQ(file.bytes.value_or(""), c.read ? "12345" : "") << c.name;
  }
}

} // namespace
