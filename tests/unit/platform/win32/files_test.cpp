/*
 * Checks how game names become paths, how reading treats the end-of-file byte, and how a write
 * replaces a file. The fixture fills a temporary game folder and records each open the host
 * reports. Names are mapped first and compared without the game directory, then streams are opened
 * and the files on disk are looked at before and after closing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallHost(&host);
    host.onOpen = [this](const std::string &name, bool found) { opens.emplace_back(name, found); };
    dir.Write("bmp/Title.BMP", "picture");
    dir.Write("txt/scn01.txt", "first \x1A after");
    dir.Write("bmp/白３.bmp", "white");
    SetGameDirectory(dir.path());
  }
  std::string Mapped(const std::string &utf8Name) {
    auto path = MapGamePath(Sjis(utf8Name).c_str());
    return path ? path->substr(GameDirectory().size()) : "<none>";
  }
  HeadlessHost host;
  TempDir dir;
  std::vector<std::pair<std::string, bool>> opens;
};

TEST_F(FilesTest, MapsGameNamesExactlyThenIgnoringCase) {
  // save\save.txt does not exist and still maps, under its own spelling, so that it can be
  // created. Absolute names, drive letters and names that climb above the game folder do not map:
  // in bmp\..\..\outside.txt the second step up leaves it.
  struct Case {
    const char *name;
    const char *expected;
  } cases[] = {
      {"bmp\\Title.BMP", "/bmp/Title.BMP"},
      {"bmp\\title.bmp", "/bmp/Title.BMP"},
      {"BMP\\TITLE.bmp", "/bmp/Title.BMP"},
      {"bmp\\白３.bmp", "/bmp/白３.bmp"},
      {"save\\save.txt", "/save/save.txt"},
      {"txt\\\\scn01.txt", "/txt/scn01.txt"},
      {".\\txt\\scn01.txt", "/txt/scn01.txt"},
      {"\\etc\\passwd", "<none>"},
      {"/etc/passwd", "<none>"},
      {"C:\\game\\a.bmp", "<none>"},
      {"..\\outside.txt", "<none>"},
      {"bmp\\..\\..\\outside.txt", "<none>"},
      {"", "<none>"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Mapped(c.name), c.expected) << c.name;
}

TEST_F(FilesTest, UndecodableNameDoesNotMap) {
  // The byte 81 starts a two-byte character that a full stop cannot complete, so the name has no
  // conversion.
  EXPECT_FALSE(MapGamePath("bmp\\\x81.bmp").has_value());
}

TEST_F(FilesTest, ReadingStopsAtTheEndOfFileByteAndLogsTheOpen) {
  FILE *file = OpenGameFile("txt\\scn01.txt", "r");
  ASSERT_NE(file, nullptr);
  char word[16];
  EXPECT_EQ(std::fscanf(file, "%15s", word), 1);
  EXPECT_STREQ(word, "first");
  // The file goes on with " after", but the byte 1A ends it for the reader, as in a Windows text
  // file.
  EXPECT_EQ(std::fscanf(file, "%15s", word), EOF);
  std::fclose(file);
  EXPECT_EQ(OpenGameFile("txt\\scn09.txt", "r"), nullptr);
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0], std::make_pair(std::string("txt\\scn01.txt"), true));
  // Failed opens are reported too, under the name the game used.
  EXPECT_EQ(opens[1], std::make_pair(std::string("txt\\scn09.txt"), false));
}

TEST_F(FilesTest, WritingReplacesTheFileOnlyWhenClosed) {
  dir.Write("save/save.txt", "old");
  FILE *file = OpenGameFile("save\\save.txt", "w");
  ASSERT_NE(file, nullptr);
  std::fputs("new contents", file);
  // Flushing empties the stream's buffer, so the old contents that follow show that the new ones
  // go elsewhere until the close.
  std::fflush(file);
  EXPECT_EQ(dir.Read("save/save.txt"), "old");
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_EQ(dir.Read("save/save.txt"), "new contents");
  // One entry remains, so the write left no temporary beside the save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/save"),
                          std::filesystem::directory_iterator()),
            1);
}

// Opening for writing does not create missing folders.
TEST_F(FilesTest, WritingIntoAMissingDirectoryFails) {
  EXPECT_EQ(OpenGameFile("nosuch\\save.txt", "w"), nullptr);
}
} // namespace
