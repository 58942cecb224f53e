/*
 * Checks where a story's saves go: beside the story when it can be written, otherwise in a folder
 * of its own under the user's data directory. PlaceOf sets the game directory, makes the choice
 * and returns it; the choice stays in force, so a Save that follows writes there. Stories are
 * built in temporary folders and made unwritable with chmod. The name of a data folder comes from
 * the story's folder name and a hash of its pages, which lets a moved story find its saves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/win32/writable_place.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class WritablePlaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallHost(&host);
    // Points the data directory at a temporary folder, so the tests leave the user's own
    // untouched.
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    // The host is a member of the fixture and is about to be destroyed, so it must not stay
    // installed.
    InstallHost(nullptr);
  }
  // A story folder named `name` in a folder of its own.
  std::string Story(const TempDir &parent, const std::string &name, const std::string &text) {
    const std::string story = parent.path() + "/" + name;
    parent.Write(name + "/txt/scn01.txt", text);
    return story;
  }
  // The game directory has to be set first, as the choice is made for it.
  std::string PlaceOf(const std::string &story) {
    SetGameDirectory(story);
    ChooseWritablePlace();
    return WritablePlace();
  }
  bool Save(const std::string &bytes) {
    FILE *file = OpenGameFile("save\\save.txt", "w");
    if (!file)
      return false;
    std::fputs(bytes.c_str(), file);
    return std::fclose(file) == 0;
  }
  HeadlessHost host;
  TempDir data, here, there;
};

TEST_F(WritablePlaceTest, AWritableStoryKeepsItsSavesBesideIt) {
  const std::string story = Story(here, "natsu", "page");
  fs::create_directory(story + "/save");
  EXPECT_EQ(PlaceOf(story), story);
  ASSERT_TRUE(Save("0 0 a E E E 0"));
  EXPECT_TRUE(fs::exists(story + "/save/save.txt"));
}

TEST_F(WritablePlaceTest, AWritableStoryWithoutASaveFolderIsGivenOne) {
  const std::string story = Story(here, "natsu", "page");
  EXPECT_EQ(PlaceOf(story), story);
  ASSERT_TRUE(Save("0 0 a E E E 0"));
  EXPECT_TRUE(fs::exists(story + "/save/save.txt"));
  const std::string spelled = Story(there, "aki", "page");
  fs::create_directory(spelled + "/SAVE");
  EXPECT_EQ(PlaceOf(spelled), spelled);
  // A folder spelled SAVE already serves, so no second one in lower case is made next to it.
  EXPECT_FALSE(fs::exists(spelled + "/save"));
}

// In the linked case the folder could be written, but the saves would land outside the story, so
// it counts as unwritable too.
TEST_F(WritablePlaceTest, AStoryThatCannotBeWrittenSavesInItsOwnDataFolder) {
  struct Case {
    const char *what;
    void (*make)(const std::string &story, const std::string &outside);
  } cases[] = {
      {"read-only save folder",
       [](const std::string &story, const std::string &) {
         fs::create_directory(story + "/save");
         chmod((story + "/save").c_str(), 0555);
       }},
      {"read-only story without a save folder",
       [](const std::string &story, const std::string &) { chmod(story.c_str(), 0555); }},
      {"save folder linked elsewhere",
       [](const std::string &story, const std::string &outside) {
         fs::create_directory_symlink(outside, story + "/save");
       }},
  };
  for (const Case &c : cases) {
    TempDir parent, outside;
    // The case's own text is used as the page, so the hash differs and a save left by one case
    // cannot satisfy the next.
    const std::string story = Story(parent, "natsu", c.what);
    c.make(story, outside.path());
    const std::string place = PlaceOf(story);
    // rfind with position 0 asks whether the place starts with this prefix; the hash after the
    // dash is left open.
    EXPECT_EQ(place.rfind(data.path() + "/vnplayer/stories/natsu-", 0), 0u) << c.what << place;
    ASSERT_TRUE(Save(c.what)) << c.what;
    EXPECT_TRUE(fs::is_regular_file(place + "/save/save.txt")) << c.what;
    EXPECT_FALSE(fs::exists(story + "/save/save.txt")) << c.what;
    EXPECT_TRUE(fs::is_empty(outside.path())) << c.what;
    // Gives back write permission so that the story's contents can be deleted with the temporary
    // folder.
    chmod(story.c_str(), 0755);
  }
}

TEST_F(WritablePlaceTest, TheSameStoryFoundElsewhereFindsItsSaves) {
  const std::string first = Story(here, "natsu", "the same pages");
  // Same folder name and same page as the first, under another parent, so both must give one
  // place. The third differs in name and page.
  const std::string moved = Story(there, "natsu", "the same pages");
  const std::string other = Story(there, "natsu2", "other pages");
  for (const std::string &story : {first, moved, other})
    chmod(story.c_str(), 0555);
  EXPECT_EQ(PlaceOf(first), PlaceOf(moved));
  EXPECT_NE(PlaceOf(first), PlaceOf(other));
  ASSERT_TRUE(Save("kept"));
  PlaceOf(moved);
  FILE *file = OpenGameFile("save\\save.txt", "r", kMaxSaveFileBytes);
  ASSERT_NE(file, nullptr) << "the moved story does not find the first one's save";
  std::fclose(file);
  for (const std::string &story : {first, moved, other})
    chmod(story.c_str(), 0755);
}

// The launcher of an older vnplayer played the demo from a copy in the data folder.
TEST_F(WritablePlaceTest, TheOldLaunchersCopyOfTheSameDemoGivesItsSaveOnce) {
  data.Write("vnplayer/demo/txt/scn01.txt", "the demo's pages");
  data.Write("vnplayer/demo/save/save.txt", "3 0 bmp\\sea.bmp E E E 0");
  data.Write("vnplayer/demo/screenshots/shot.png", "png");
  // Also named "demo" but with other pages, so the name alone must not be enough to take the old
  // save.
  const std::string other = Story(there, "demo", "other pages");
  chmod(other.c_str(), 0555);
  EXPECT_FALSE(fs::exists(PlaceOf(other) + "/save/save.txt")) << "another story took it";
  const std::string installed = Story(here, "demo", "the demo's pages");
  chmod(installed.c_str(), 0555);
  const std::string place = PlaceOf(installed);
  // data.Read takes a path inside the data folder, so its own path and the slash after it are cut
  // off.
  EXPECT_EQ(data.Read(place.substr(data.path().size() + 1) + "/save/save.txt"),
            "3 0 bmp\\sea.bmp E E E 0");
  EXPECT_TRUE(fs::exists(place + "/screenshots/shot.png"));
  ASSERT_TRUE(Save("a new save"));
  // Choosing again must not copy a second time, or the old launcher's save would replace the newer
  // one.
  data.Write("vnplayer/demo/save/save.txt", "changed later");
  EXPECT_EQ(PlaceOf(installed), place);
  EXPECT_EQ(data.Read(place.substr(data.path().size() + 1) + "/save/save.txt"), "a new save");
  chmod(other.c_str(), 0755);
  chmod(installed.c_str(), 0755);
}

TEST(StoryPlaceName, TheFolderNameMadeSafeAndAHashOfTheScenarios) {
  // The gaps count: these pages must hash differently from a plain "a", "b".
  const std::vector<std::optional<std::string>> pages{"a", std::nullopt, "b", std::nullopt};
  const std::string name = StoryPlaceName("/games/夏灯り", pages);
  // The last 12 characters are the hash, and what stands before them is the folder name and a
  // dash.
  EXPECT_EQ(name.substr(0, name.size() - 12), "夏灯り-");
  EXPECT_NE(StoryPlaceName("/games/x", pages), StoryPlaceName("/games/x", {"a", "b"}));
  // The escape character becomes an underscore, and a leading dot gets "story" before it, so the
  // folder is not a hidden one.
  EXPECT_EQ(StoryPlaceName("/g/a\x1b[8mb", pages).substr(0, 7), "a_[8mb-");
  EXPECT_EQ(StoryPlaceName("/g/.hidden", pages).substr(0, 12), "story.hidden");
  // A kanji here takes three bytes in UTF-8. A long name is cut between characters, so no broken
  // one is left before the dash; 13 is the dash and the hash.
  const std::string longName =
      StoryPlaceName("/g/" + std::string(30, 'x') + "夏夏夏夏夏夏夏夏夏夏夏夏", pages);
  EXPECT_EQ(longName.substr(0, longName.size() - 13),
            std::string(30, 'x') + "夏夏夏夏夏夏夏夏夏夏夏");
}

} // namespace
