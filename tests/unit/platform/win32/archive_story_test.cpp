/*
 * Packs a small story into archives of different formats, name encodings and folder depths, opens
 * them with OpenStory and reads the members back through the game's own file calls. An empty
 * string from OpenStory means success; otherwise it is the reason in one line. The fixture points
 * the XDG data and cache homes into a temporary folder, so that saves and unpacked copies land
 * where the tests can compare them. The last test works on a made-up cache folder and checks which
 * stories are removed to make room.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/win32/archive_cache.h"
#include "support/archive_writer.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Has the signature of Sjis so that it can stand in as `encode`, for archives whose names are
// stored in UTF-8.
std::string AsUtf8(const std::string &utf8) {
  return utf8;
}

class ArchiveStoryTest : public ::testing::Test {
protected:
  // The variables must be set before a story is opened: saves are expected under /data and
  // unpacked copies under /cache of the same temporary folder.
  void SetUp() override {
    InstallHost(&host);
    setenv("XDG_DATA_HOME", (places.path() + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (places.path() + "/cache").c_str(), 1);
  }
  // Runs before the fixture's members are destroyed, so `places` still exists when the game
  // directory is moved off the opened archive, and the host is uninstalled before it dies.
  void TearDown() override {
    SetGameDirectory(places.path());
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    InstallHost(nullptr);
  }
  // A small story's members under `top`, its picture named in Shift-JIS or `encode`d.
  static std::vector<ArchivedFile> Story(const std::string &top,
                                         std::string (*encode)(const std::string &) = Sjis) {
    // The Shift-JIS form of 表 is 95 5C, and 5C is also the backslash. Code that splits names at
    // separators byte by byte would cut this one in two.
    return {{top + "txt/scn01.txt", "scene one"},
            {top + "txt/scn02.txt", "scene two"},
            {top + encode("bmp/白３.bmp"), "flash picture"},
            {top + encode("bmp/表.bmp"), "a backslash's byte in its name"}};
  }
  // The game asks in Shift-JIS whatever the archive's encoding, and a file that cannot be read
  // comes back as "(none)".
  static std::string Read(const std::string &utf8Name) {
    return ReadGameFile(Sjis(utf8Name).c_str(), 1 << 20).value_or("(none)");
  }
  HeadlessHost host;
  TempDir places, archives;
};

// One way of packing the story. `top` is glued straight onto the member names, so it is either
// empty or ends in a slash; `encode` and `utf8Names` have to agree on how those names are stored.
struct StoryCase {
  const char *name;
  const char *file;
  const char *format;
  const char *filter;
  const char *options;
  const char *top;
  std::string (*encode)(const std::string &);
  bool utf8Names;
};

class ArchiveKinds : public ArchiveStoryTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(ArchiveKinds, PlayTheStoryInside) {
  const StoryCase &kind = GetParam();
  const std::string path = archives.path() + "/" + kind.file;
  WriteArchive(path, kind.format, Story(kind.top, kind.encode), kind.filter, kind.options,
               kind.utf8Names);
  ASSERT_EQ(OpenStory(path), "");
  EXPECT_EQ(Read("txt\\scn01.txt"), "scene one");
  // The member is stored as txt/scn02.txt, so both the folder and the file must be matched
  // ignoring case.
  EXPECT_EQ(Read("TXT\\Scn02.TXT"), "scene two");
  EXPECT_EQ(Read("bmp\\白３.bmp"), "flash picture");
  EXPECT_EQ(Read("bmp\\表.bmp"), "a backslash's byte in its name");
  EXPECT_EQ(Read("bmp\\none.bmp"), "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ArchiveKinds,
    ::testing::Values(StoryCase{"ZipOfShiftJisNames", "a.zip", "zip", "", "", "", Sjis, false},
                      StoryCase{"ZipSayingUtf8", "a.zip", "zip", "", "zip:hdrcharset=UTF-8", "",
                                AsUtf8, true},
                      StoryCase{"ZipOneFolderDeep", "a.zip", "zip", "", "", "ゲーム/", Sjis, false},
                      StoryCase{"ZipTwoFoldersDeep", "a.zip", "zip", "", "", "a/b/", Sjis, false},
                      StoryCase{"SevenZip", "a.7z", "7zip", "", "", "a/", AsUtf8, true},
                      StoryCase{"TarGz", "a.tar.gz", "gnutar", "gzip", "", "a/", Sjis, false},
                      StoryCase{"PlainTar", "a.tar", "gnutar", "", "", "", Sjis, false}),
    [](const auto &info) { return std::string(info.param.name); });

// An lzh made by LHA with its names in `encoding`: Shift-JIS as on Windows, or the
// UTF-8 of a Linux locale.
class LzhNames : public ArchiveStoryTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(LzhNames, AnLzhMadeByLha) {
  const TempDir story;
  story.Write("txt/scn01.txt", "scene one");
  story.Write("bmp/白３.bmp", "flash picture");
  const std::string path = archives.path() + "/a.lzh";
  // The cd comes first so that members are named from txt and bmp on, not by their path on this
  // machine. The encoding reaches a Java-based lha through JAVA_TOOL_OPTIONS.
  const std::string command = "cd '" + story.path() +
                              "' && LC_ALL=C.UTF-8 JAVA_TOOL_OPTIONS=-Dlha.encoding=" + GetParam() +
                              " lha aq '" + path + "' txt bmp >/dev/null 2>&1";
  // The test needs an lha command on the path: without one the shell returns non-zero and the test
  // fails here.
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_EQ(OpenStory(path), "");
  EXPECT_EQ(Read("txt\\scn01.txt"), "scene one");
  EXPECT_EQ(Read("bmp\\白３.bmp"), "flash picture");
}

INSTANTIATE_TEST_SUITE_P(Encodings, LzhNames, ::testing::Values("MS932", "UTF-8"));

// Both stories lie one folder deep, so depth cannot choose between them and the message names both
// folders.
TEST_F(ArchiveStoryTest, TwoStoriesAtOneDepthAreNamedInOneLine) {
  std::vector<ArchivedFile> files = Story("one/");
  for (const ArchivedFile &file : Story("two/"))
    files.push_back(file);
  const std::string path = archives.path() + "/a.zip";
  WriteArchive(path, "zip", files);
  EXPECT_EQ(OpenStory(path), path + " holds two stories, one and two");
}

// Depth 0 beats depth 2. Had extra/old/ been chosen, the text would read "old scene one".
TEST_F(ArchiveStoryTest, TheShallowerStoryWins) {
  std::vector<ArchivedFile> files = Story("");
  for (const ArchivedFile &file : Story("extra/old/"))
    files.push_back({file.name, "old " + file.bytes});
  const std::string path = archives.path() + "/a.zip";
  WriteArchive(path, "zip", files);
  ASSERT_EQ(OpenStory(path), "");
  EXPECT_EQ(Read("txt\\scn01.txt"), "scene one");
}

TEST_F(ArchiveStoryTest, SavesGoToThePlaceNamedAfterTheArchive) {
  const std::string path = archives.path() + "/My Story.zip";
  WriteArchive(path, "zip", Story(""));
  // Taken before the save, so that the last check can show that saving left the archive itself
  // untouched.
  const auto before = fs::last_write_time(path);
  ASSERT_EQ(OpenStory(path), "");
  FILE *save = OpenGameFile("save\\save.txt", "w");
  ASSERT_NE(save, nullptr);
  std::fputs("saved", save);
  // Closing is what puts the written save in place, so it has to succeed before the save is read
  // back.
  ASSERT_EQ(std::fclose(save), 0);
  // The place's name is the archive's name without its extension, then a dash and a suffix;
  // cutting at the last dash leaves the part known in advance.
  EXPECT_EQ(WritablePlace().substr(0, WritablePlace().rfind('-')),
            places.path() + "/data/vnplayer/stories/My Story");
  EXPECT_EQ(Read("save\\save.txt"), "saved");
  EXPECT_EQ(fs::last_write_time(path), before);
}

// Both archives are called "story" apart from their extensions, so what varies here is the format
// and the depth of the story inside.
TEST_F(ArchiveStoryTest, TheSameStoryInAnotherArchiveFindsItsSaves) {
  WriteArchive(archives.path() + "/story.zip", "zip", Story(""));
  WriteArchive(archives.path() + "/story.tar.gz", "gnutar", Story("story/"), "gzip");
  ASSERT_EQ(OpenStory(archives.path() + "/story.zip"), "");
  const std::string place = WritablePlace();
  ASSERT_EQ(OpenStory(archives.path() + "/story.tar.gz"), "");
  EXPECT_EQ(WritablePlace(), place);
}

TEST_F(ArchiveStoryTest, ASolidArchiveIsUnpackedOnceIntoTheCache) {
  const std::string path = archives.path() + "/a.7z";
  WriteArchive(path, "7zip", Story("", AsUtf8), "", "", true);
  ASSERT_EQ(OpenStory(path), "");
  const std::string unpacked = GameDirectory();
  // 15 is the length of "/cache/vnplayer", so this compares just the start of the path.
  EXPECT_EQ(unpacked.compare(0, places.path().size() + 15, places.path() + "/cache/vnplayer"), 0);
  // If the second open unpacked again, this file would get a new time.
  const auto unpackedAt = fs::last_write_time(unpacked + "/txt/scn01.txt");
  ASSERT_EQ(OpenStory(path), "");
  EXPECT_EQ(GameDirectory(), unpacked);
  EXPECT_EQ(fs::last_write_time(unpacked + "/txt/scn01.txt"), unpackedAt);
  // Saves must not go into the cache, where stories can be removed to make room.
  EXPECT_NE(WritablePlace(), unpacked);
}

} // namespace

namespace {

TEST(ArchiveCacheTest, TheStoriesUsedLongestAgoGoFirst) {
  const TempDir cache;
  const auto now = fs::file_time_type::clock::now();
  // The ages are out of order, so that removal by order of creation would not pass for removal by
  // age.
  for (int age : {3, 1, 2}) {
    const std::string story = "story" + std::to_string(age);
    cache.Write(story + "/story/txt/scn01.txt", std::string(100, 'x'));
    // Set after the write, because creating entries inside a folder renews that folder's own time.
    fs::last_write_time(cache.path() + "/" + story, now - std::chrono::hours(age));
  }
  // Three stories of 100 bytes plus the 150 wanted make 450, over the limit of 300. Without story3
  // it is 350, still over; without story2 as well it is 250, so story1 stays.
  MakeRoomInCache(cache.path(), 150, 300);
  EXPECT_FALSE(fs::exists(cache.path() + "/story3"));
  EXPECT_FALSE(fs::exists(cache.path() + "/story2"));
  EXPECT_TRUE(fs::exists(cache.path() + "/story1"));
}

} // namespace
