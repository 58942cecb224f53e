/*
 * Checks what a write through OpenGameFile does with a save that an earlier open refused. A case
 * first puts save.txt and the game's knowledge of it into some state, then WriteNew replaces it,
 * and Beside shows whether the old bytes were kept under another name. The read and the write have
 * to happen in that order in one process, because it is the refused read that makes the later
 * write keep the old file. The last test fills the dated names beforehand to see that an older
 * kept file survives.
 */
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// 21 bytes long, so a limit of 5 refuses it and a limit of 100 lets it through.
constexpr const char *kOld = "3 7 the reader's save";

// The names beside save.txt that are not save.txt.
std::vector<std::string> Beside(const TempDir &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir.path() + "/save"))
    if (entry.path().filename() != "save.txt")
      names.push_back(entry.path().filename().string());
  return names;
}

// Callers are after the attempt as much as the answer: a refusal here changes what the next
// WriteNew does with the file.
bool ReadsWithin(size_t maxBytes) {
  FILE *file = OpenGameFile("save\\save.txt", "r", maxBytes);
  if (file)
    std::fclose(file);
  return file != nullptr;
}

// The ASSERT returns from this helper alone, so the calling test goes on and fails at its own
// checks.
void WriteNew() {
  FILE *file = OpenGameFile("save\\save.txt", "w");
  ASSERT_NE(file, nullptr);
  std::fputs("0 0 new", file);
  // Text this short may sit in the stream's buffer until the close, so a failed write can first
  // show here.
  EXPECT_EQ(std::fclose(file), 0);
}

// The name a file kept at that second is expected to get, in local time. Seconds are the finest
// part, so two files kept within one second would want the same name.
std::string DatedName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
  return std::string("save.txt.bad-") + date;
}

struct Case {
  const char *name;
  std::function<void(const TempDir &)> before; // with save/save.txt holding kOld
  bool setAside;
};

class UnreadFilesTest : public testing::TestWithParam<Case> {
protected:
  void SetUp() override {
    InstallHost(&host);
    dir.Write("save/save.txt", kOld);
    SetGameDirectory(dir.path());
  }
  HeadlessHost host;
  TempDir dir;
};

// A file the game could not read is renamed aside before a write replaces it; one it
// read, or never tried to, is replaced as ever.
TEST_P(UnreadFilesTest, ReplacedFileIsKeptAsideOnlyWhenItWasNotRead) {
  GetParam().before(dir);
  // Capturing starts after the case's own read, so the comparison below covers just what the write
  // prints.
  testing::internal::CaptureStderr();
  WriteNew();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir.Read("save/save.txt"), "0 0 new");
  const std::vector<std::string> beside = Beside(dir);
  if (!GetParam().setAside) {
    EXPECT_TRUE(beside.empty());
    EXPECT_EQ(errors, "");
    return;
  }
  // Has to stop the test on failure, since beside[0] is used next.
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_EQ(dir.Read("save/" + beside[0]), kOld);
  EXPECT_EQ(errors, "vnplayer: " + dir.path() + "/save/save.txt is too large to read: kept as " +
                        beside[0] + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadFilesTest,
    testing::Values(Case{"TooLarge", [](const TempDir &) { EXPECT_FALSE(ReadsWithin(5)); }, true},
                    Case{"ReadWhole", [](const TempDir &) { EXPECT_TRUE(ReadsWithin(100)); },
                         false},
                    Case{"NeverRead", [](const TempDir &) {}, false},
                    Case{"ReadAfterItShrank",
                         [](const TempDir &dir) {
                           // The first read is refused, 21 bytes against 5, but the 3 bytes of "1
                           // 2" then fit. The later success cancels the refusal, so the write
                           // keeps nothing aside.
                           EXPECT_FALSE(ReadsWithin(5));
                           dir.Write("save/save.txt", "1 2");
                           EXPECT_TRUE(ReadsWithin(5));
                         },
                         false},
                    Case{"FifoRefused",
                         [](const TempDir &dir) {
                           const std::string path = dir.path() + "/save/save.txt";
                           fs::remove(path);
                           // A FIFO is refused whatever the limit, yet it holds no bytes worth
                           // keeping: the write puts a regular file in its place without a
                           // message.
                           ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                           EXPECT_FALSE(ReadsWithin(100));
                         },
                         false}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A name already taken by a file kept earlier is not overwritten.
TEST(UnreadFiles, KeptFilesAreNeverOverwritten) {
  HeadlessHost host;
  InstallHost(&host);
  TempDir dir;
  SetGameDirectory(dir.path());
  dir.Write("save/save.txt", kOld);
  const std::time_t now = std::time(nullptr);
  // Two names are taken because the clock may tick between reading it here and the write below.
  for (std::time_t when : {now, now + 1})
    dir.Write("save/" + DatedName(when), "kept earlier");
  EXPECT_FALSE(ReadsWithin(5));
  testing::internal::CaptureStderr();
  WriteNew();
  testing::internal::GetCapturedStderr();
  // Read after the write: if the clock is still within the two seconds here, the write also fell
  // in them and found its dated name taken.
  const bool clockStill = std::time(nullptr) <= now + 1;
  std::vector<std::string> added;
  for (const std::string &name : Beside(dir))
    if (name != DatedName(now) && name != DatedName(now + 1))
      added.push_back(name);
  for (std::time_t when : {now, now + 1})
    EXPECT_EQ(dir.Read("save/" + DatedName(when)), "kept earlier");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(dir.Read("save/" + added[0]), kOld);
  // A slow run may have come to a second whose name is free.
  if (clockStill) {
    EXPECT_TRUE(added[0].ends_with("-2")) << added[0];
  }
}

} // namespace
