// The demo played from its folder, from a zip of Shift-JIS names and from an lzh: the
// same lines and the same pictures, and the archives left as they were.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runner/runner_fixture.h"
#include "support/archive_writer.h"

namespace {

namespace fs = std::filesystem;

// New game, pages turned through wipes and new pictures, two choices, a save, a load.
constexpr const char *kScript = R"(tick 16
frames 30
shot s0.png
move 400 378
frames 5
click
settle
frames 20
shot s1.png
state
move 137 302
click
settle
frames 3
shot s2.png
move 300 445
frames 2
click
settle
move 735 455
frames 2
answer ok
click
frames 5
move 358 129
click
settle
frames 3
wait 500
shot s3.png
state
move 104 322
click
settle
frames 3
move 183 146
click
settle
frames 3
shot s4.png
move 735 480
frames 2
answer ok
click
settle
frames 5
shot s5.png
state
move 300 470
frames 2
click
settle
move 424 132
click
settle
frames 3
shot s6.png
state
)";

std::string Bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lines compared as text, the pictures as bytes (a difference in one is not printed).
void ExpectSame(const std::vector<std::string> &played, const std::vector<std::string> &expected,
                const char *how) {
  ASSERT_EQ(played.size(), expected.size());
  EXPECT_EQ(played.front(), expected.front()) << how;
  for (size_t shot = 1; shot < played.size(); ++shot)
    EXPECT_TRUE(played[shot] == expected[shot]) << how << ": shot s" << shot - 1 << " differs";
}

class ArchivePlayTest : public RunnerTest {
protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (places.path() + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (places.path() + "/cache").c_str(), 1);
    fs::copy(VN_DEMO_STORY, copies.path() + "/ゲーム", fs::copy_options::recursive);
    fs::remove_all(copies.path() + "/ゲーム/save");
    fs::create_directory(copies.path() + "/ゲーム/save");
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
  }
  // The script's lines and pictures, the story at `path`.
  // Each from no save: the zip's and the lzh's story is one, and shares its saves.
  std::vector<std::string> Play(const std::string &path) {
    fs::remove_all(places.path() + "/data");
    work.Write("script.txt", kScript);
    RunResult result = Launch({"--headless", "--log-opens", "--script", "script.txt", path});
    EXPECT_EQ(result.status, 0) << result.errors;
    std::vector<std::string> played = {result.output};
    for (int shot = 0; shot <= 6; ++shot) {
      const std::string name = work.path() + "/s" + std::to_string(shot) + ".png";
      played.push_back(Bytes(name));
      fs::remove(name);
    }
    return played;
  }
  TempDir places, copies;
};

TEST_F(ArchivePlayTest, TheDemoPlaysTheSameFromItsFolderAZipAndAnLzh) {
  const std::string zip = copies.path() + "/demo.zip", lzh = copies.path() + "/demo.lzh";
  WriteArchive(zip, "zip", StoryFiles(VN_DEMO_STORY, "ゲーム/"));
  const std::string command =
      "cd '" + copies.path() +
      "' && LC_ALL=C.UTF-8 JAVA_TOOL_OPTIONS=-Dlha.encoding=MS932 lha aq '" + lzh +
      "' ゲーム >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string zipBytes = Bytes(zip), lzhBytes = Bytes(lzh);

  const std::vector<std::string> fromFolder = Play(copies.path() + "/ゲーム");
  ASSERT_NE(fromFolder.front().find("\"event\":\"end\""), std::string::npos);
  EXPECT_TRUE(fs::exists(copies.path() + "/ゲーム/save/save.txt"));
  ExpectSame(Play(zip), fromFolder, "zip");
  ExpectSame(Play(lzh), fromFolder, "lzh");
  EXPECT_EQ(Bytes(zip), zipBytes);
  EXPECT_EQ(Bytes(lzh), lzhBytes);
}

// A folder or an archive named relative to where the player was started.
TEST_F(ArchivePlayTest, StoriesNamedRelativeToWhereThePlayerStarts) {
  const std::string folder = "../" + fs::path(story.path()).filename().string();
  work.Write("script.txt", "frames 1\nstate\n");
  EXPECT_EQ(Launch({"--headless", "--script", "script.txt", folder}).status, 0);
  WriteArchive(work.path() + "/story.zip", "zip", StoryFiles(story.path(), ""));
  const RunResult fromZip = Launch({"--headless", "--script", "script.txt", "story.zip"});
  EXPECT_EQ(fromZip.status, 0) << fromZip.errors;
}

// A second member of a name: --check warns and reads the first, the player says it once.
TEST_F(ArchivePlayTest, WhatAnArchivePassesOverIsWarnedOfAndSaid) {
  std::vector<ArchivedFile> files = {{"txt/scn01.txt", "a first of two"}};
  for (const ArchivedFile &file : StoryFiles(story.path(), ""))
    files.push_back(file);
  WriteArchive(work.path() + "/story.zip", "zip", files);
  const RunResult check = Launch({"--check", "story.zip"});
  EXPECT_NE(check.output.find("story.zip: warning: txt/scn01.txt: a second member of this name "
                              "(the first is read): passed over"),
            std::string::npos)
      << check.output;
  work.Write("script.txt", "frames 1\n");
  const RunResult played = Launch({"--headless", "--script", "script.txt", "story.zip"});
  EXPECT_EQ(played.errors, "vnplayer: story.zip: txt/scn01.txt: a second member of this name (the "
                           "first is read): passed over\n");
}

} // namespace
