/*
 * Checks that opening files by game name or host path stays inside the story's folder, even while
 * a folder in it turns into a link leading out. A second thread does the swapping as the test
 * opens files in a loop; an open may fail, but outside text must not be read and no file may
 * appear outside. Further tests cover devices, fifos and temporaries left by other players. The
 * last one runs OpenBeneath and OpenByComponents over one table, so that both ways give the same
 * errors.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/win32/beneath.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Another process of the reader's machine swaps a folder of the story for a link out of
// it and back, as fast as it can, while the game reads and writes.
class SwappedFolder {
public:
  // The link is made before the thread starts because RENAME_EXCHANGE needs both names to exist.
  // It stands beside the folder, which keeps the exchange within one file system.
  SwappedFolder(const std::string &folder, const std::string &outside)
      : folder_(folder), link_(folder + ".link") {
    fs::create_directory_symlink(outside, link_);
    swapper_ = std::thread([this] {
      // An exchange is a single step, so the folder's name is never absent: at any moment it is
      // either the real folder or the link.
      while (!stop_)
        renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE);
    });
  }
  // The thread must have ended before the link is looked at, or it could swap once more after the
  // check. Destroying a thread that was not joined would also end the program.
  ~SwappedFolder() {
    stop_ = true;
    swapper_.join();
    // Left as the folder it was.
    if (fs::is_symlink(folder_))
      renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE);
  }

private:
  std::string folder_, link_;
  std::atomic<bool> stop_{false};
  std::thread swapper_;
};

class BeneathTest : public ::testing::Test {
protected:
  // The outside file has the same name as the inside one, so a followed link would yield "outside"
  // instead of failing unnoticed. keep.txt makes the save folder exist.
  void SetUp() override {
    InstallHost(&host);
    story.Write("bmp/sub/pic.bmp", "inside");
    story.Write("save/keep.txt", "");
    outside.Write("pic.bmp", "outside");
    SetGameDirectory(story.path());
  }
  void TearDown() override { InstallHost(nullptr); }
  HeadlessHost host;
  TempDir story, outside;
};

TEST_F(BeneathTest, AFolderSwappedForALinkReadsNothingOutside) {
  int inside = 0;
  {
    SwappedFolder swapped(story.path() + "/bmp/sub", outside.path());
    for (int read = 0; read < 2000; ++read) {
      // A read that meets the link may give nothing, and the loop goes on; "outside" is the one
      // answer that fails.
      const std::optional<std::string> bytes = ReadGameFile("bmp\\sub\\pic.bmp", 100);
      ASSERT_NE(bytes, "outside") << "read " << read;
      inside += bytes == "inside";
    }
  }
  // The swap leaves the folder in place part of the time.
  EXPECT_GT(inside, 0);
}

TEST_F(BeneathTest, AFolderSwappedForALinkWritesNothingOutside) {
  {
    SwappedFolder swapped(story.path() + "/save", outside.path());
    // An open that meets the link returns null and that round is skipped.
    for (int write = 0; write < 500; ++write)
      if (FILE *file = OpenGameFile("save\\save.txt", "w")) {
        std::fputs("0 0 bmp\\title.bmp E E E 0", file);
        std::fclose(file);
      }
  }
  // The whole folder is listed, so a temporary left behind outside would be caught as well as a
  // finished save.
  for (const auto &entry : fs::directory_iterator(outside.path()))
    EXPECT_EQ(entry.path().filename(), "pic.bmp");
}

TEST_F(BeneathTest, NeitherDevicesNorFifosAreOpenedForReading) {
  // An ordinary blocking open of a fifo for reading waits for a writer, so a wrong order of checks
  // would show as a hang.
  ASSERT_EQ(mkfifo((story.path() + "/bmp/fifo.bmp").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", story.path() + "/bmp/zero.bmp");
  EXPECT_EQ(ReadHostFile(story.path() + "/bmp/fifo.bmp", 100).refusal, FileRefusal::NotRegular);
  // The link leads out of the story and is refused for that, whereas the fifo lies inside and is
  // refused for its kind.
  EXPECT_EQ(ReadHostFile(story.path() + "/bmp/zero.bmp", 100).refusal, FileRefusal::Outside);
  EXPECT_EQ(ReadHostFile("/dev/zero", 100).refusal, FileRefusal::Outside);
}

// A second player of the same story, started earlier, is still writing its save.
TEST_F(BeneathTest, TheFirstOpenKeepsATemporaryAnotherPlayerIsWriting) {
  story.Write("save/save.txt.tmp-Writ3r", "half a save");
  story.Write("save/save.txt.tmp-Dead01", "a killed run's");
  for (const char *name : {"save/save.txt.tmp-Writ3r", "save/save.txt.tmp-Dead01"}) {
    // Both temporaries get the same old time, so age cannot tell them apart and the lock has to.
    const timespec past[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (story.path() + "/" + name).c_str(), past, 0), 0);
  }
  // A flock belongs to the open file, not to the process, so this descriptor can play the other
  // player. It stays open until the checks are done, since closing it drops the lock.
  const int writer = open((story.path() + "/save/save.txt.tmp-Writ3r").c_str(), O_RDONLY);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  if (FILE *file = OpenGameFile("save\\save.txt", "r"))
    std::fclose(file);
  EXPECT_TRUE(story.Exists("save/save.txt.tmp-Writ3r"));
  EXPECT_FALSE(story.Exists("save/save.txt.tmp-Dead01"));
  close(writer);
}

} // namespace

namespace {

TEST(OpenBeneath, BothWaysRefuseLinksAndClimbingAndOpenWhatLiesBeneath) {
  TempDir story, outside;
  story.Write("bmp/sub/pic.bmp", "inside");
  fs::create_directory_symlink(outside.path(), story.path() + "/bmp/out");
  fs::create_symlink(story.path() + "/bmp/sub/pic.bmp", story.path() + "/bmp/again.bmp");
  const int root = open(story.path().c_str(), O_PATH | O_DIRECTORY);
  // A link gives ELOOP both midway and at the end of a path, even when its target lies inside the
  // story, as with again.bmp. In bmp/../../x the first step up returns to the root and the second
  // leaves it, hence EXDEV.
  struct Case {
    const char *relative;
    int error; // 0: opens
  } cases[] = {
      {"bmp/sub/pic.bmp", 0}, {"bmp/sub", 0},           {".", 0},
      {"bmp/out/x", ELOOP},   {"bmp/again.bmp", ELOOP}, {"bmp/../../x", EXDEV},
      {"bmp/none", ENOENT},
  };
  // Inside this loop `open` names the function under test and hides the system call, so the root
  // is opened beforehand.
  for (auto open : {OpenBeneath, OpenByComponents})
    for (const Case &c : cases) {
      errno = 0;
      const int file = open(root, c.relative, O_PATH, 0);
      EXPECT_EQ(file >= 0 ? 0 : errno, c.error) << c.relative;
      if (file >= 0)
        close(file);
    }
  close(root);
}

} // namespace
