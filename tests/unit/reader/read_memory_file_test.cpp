/*
 * Checks the file that remembers which pages were read, from loading and merging to bad or
 * unreadable files. A test takes a ReadMemoryFile from File(), reads a ReadMemory from it, marks
 * pages and gives it back through Write or Keep. Reread then parses the bytes on disk by itself,
 * and messages to the reader gather in `said`. The file's trouble is reported once and does not
 * stop later writes from being tried.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "platform/files.h"
#include "reader/read_memory_file.h"
#include "support/temp_dir.h"

namespace {

constexpr const char *kFile = "save/pages_read.txt";

class ReadMemoryFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetGameDirectory(dir.path());
    dir.Write("txt/scn01.txt", "");
    dir.Write("save/save.txt", "");
  }
  // The temporary folder goes away with the fixture, so the game directory must not keep pointing
  // at it.
  void TearDown() override { SetGameDirectory("."); }
  ReadMemoryFile File() {
    return ReadMemoryFile([this](const std::string &message) { said.push_back(message); });
  }
  // What the file holds once read back.
  ReadMemory Reread() {
    const ParsedReadMemory parsed = ParseReadMemory(dir.Read(kFile));
    EXPECT_TRUE(parsed.recognised);
    return parsed.memory;
  }

  TempDir dir;
  std::vector<std::string> said;
};

TEST_F(ReadMemoryFileTest, ThePagesReadAreThereTheNextTime) {
  ReadMemoryFile first = File();
  // There is no file yet, which counts as nothing read and brings no message.
  ReadMemory memory = first.Read();
  EXPECT_EQ(memory.RunCount(), 0u);
  memory.AddRun(0, 1, 5);
  first.Write(memory);
  ReadMemory again = File().Read();
  EXPECT_TRUE(again.Has({0, 5}));
  EXPECT_FALSE(again.Has({0, 6}));
  EXPECT_TRUE(said.empty());
}

// Written now and then, not at every page.
TEST_F(ReadMemoryFileTest, KeepWritesOnceItIsTime) {
  ReadMemoryFile file = File();
  ReadMemory memory = file.Read();
  memory.Mark({0, 1});
  // The interval has just passed, so this writes. The next call is 100 ms later and does not, and
  // the page it held back goes out with the call at twice the interval.
  file.Keep(memory, ReadMemoryFile::kWriteEveryMs);
  memory.Mark({0, 2});
  file.Keep(memory, ReadMemoryFile::kWriteEveryMs + 100);
  EXPECT_TRUE(Reread().Has({0, 1}));
  EXPECT_FALSE(Reread().Has({0, 2}));
  file.Keep(memory, 2 * ReadMemoryFile::kWriteEveryMs);
  EXPECT_TRUE(Reread().Has({0, 2}));
}

// Two players of one story: each write adds to what the other wrote.
TEST_F(ReadMemoryFileTest, TwoPlayersKeepBothTheirPages) {
  ReadMemoryFile one = File(), other = File();
  // Both read before either writes, so neither memory knows the other's pages. The second write
  // has to take in what is on disk, or it would wipe out the first.
  ReadMemory first = one.Read(), second = other.Read();
  first.AddRun(0, 1, 3);
  second.AddRun(1, 1, 3);
  one.Write(first);
  other.Write(second);
  EXPECT_TRUE(Reread().Has({0, 3}));
  EXPECT_TRUE(Reread().Has({1, 3}));
}

struct BadFileCase {
  const char *name;
  std::string bytes;
  const char *said;
};

std::string Noise(size_t size) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(26);
  std::string bytes(size, '\0');
  for (char &byte : bytes)
    byte = static_cast<char>(random());
  return bytes;
}

class BadReadMemoryFile : public ReadMemoryFileTest,
                          public ::testing::WithParamInterface<BadFileCase> {};

// Passed over with one message, and replaced by a sane file at the next write.
TEST_P(BadReadMemoryFile, IsPassedOverOnceAndRewritten) {
  dir.Write(kFile, GetParam().bytes);
  ReadMemoryFile file = File();
  ReadMemory memory = file.Read();
  // The loop of one message matters twice: the count must still be 1 after the write.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(GetParam().said), std::string::npos) << said[0];
  memory.Mark({0, 7});
  file.Write(memory);
  EXPECT_EQ(said.size(), 1u);
  EXPECT_TRUE(Reread().Has({0, 7}));
}

// 10 << 20 bytes is 10 MiB, over the 4 MiB limit, so the complaint is about size and not content.
// The last case has a good heading and a good run, and fails at its third line.
INSTANTIATE_TEST_SUITE_P(
    Reader, BadReadMemoryFile,
    ::testing::Values(BadFileCase{"RandomBytes", Noise(64 << 10), "not a list of pages read"},
                      BadFileCase{"TenMegabytes", Noise(10 << 20), "larger than 4 MiB"},
                      BadFileCase{"Empty", "", "not a list of pages read"},
                      BadFileCase{"ABadLine", "vnplayer pages read 1\n0 1 2\n\x01\x02\n",
                                  "a line that is not a run of pages"}),
    [](const ::testing::TestParamInfo<BadFileCase> &info) { return info.param.name; });

// A FIFO is never opened for reading (nothing waits); a folder in its place cannot be
// replaced, which is said once.
TEST_F(ReadMemoryFileTest, NotAFileIsNeitherReadNorAWait) {
  // Opening a FIFO that has no writer would block, so a regression here shows as a hang.
  ASSERT_EQ(mkfifo((dir.path() + "/" + kFile).c_str(), 0600), 0);
  ReadMemoryFile fifo = File();
  ReadMemory memory = fifo.Read();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("is not a regular file"), std::string::npos) << said[0];
  memory.Mark({0, 1});
  fifo.Write(memory);
  // The write put a regular file where the FIFO was.
  EXPECT_TRUE(Reread().Has({0, 1}));

  said.clear();
  // The name has to be free before a folder can be made there.
  ASSERT_EQ(unlink((dir.path() + "/" + kFile).c_str()), 0);
  ASSERT_EQ(mkdir((dir.path() + "/" + kFile).c_str(), 0700), 0);
  ReadMemoryFile folder = File();
  memory = folder.Read();
  memory.Mark({0, 2});
  folder.Write(memory);
  memory.Mark({0, 3});
  folder.Write(memory);
  // One message from the read and one from the first failed write; the second failure is silent.
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[1].find("cannot write"), std::string::npos) << said[1];
}

} // namespace
