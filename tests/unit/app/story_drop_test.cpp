/*
 * Checks the two halves of opening another story from a running player: building the arguments for
 * the next run, and saying why a path cannot be opened as a story. The first is tested by parsing
 * the built arguments again, the second by a folder holding one path of each kind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/story_drop.h"
#include "platform/files.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"

namespace {

// The command line starting the player again keeps every desktop option it had.
TEST(StoryDrop, TheNextRunKeepsTheCommandLinesOptions) {
  const std::vector<std::vector<std::string>> lines = {
      {"story"},
      {"--window", "story"},
      {"--fullscreen", "--volume", "30", "--soundfont", "/s f.sf2", "--faithful", "story"},
  };
  for (const std::vector<std::string> &arguments : lines) {
    const CommandLine line = ParseCommandLine(arguments);
    // A round trip: the options must survive, while the directory is replaced by the new one. The
    // space in the path shows that it stays a single argument.
    const CommandLine next = ParseCommandLine(ArgumentsFor(line, "/stories/a b"));
    EXPECT_EQ(next.mode, RunMode::Desktop);
    EXPECT_EQ(next.fullScreen, line.fullScreen);
    EXPECT_EQ(next.volume, line.volume);
    EXPECT_EQ(next.soundFont, line.soundFont);
    EXPECT_EQ(next.faithful, line.faithful);
    EXPECT_EQ(next.gameDirectory, "/stories/a b");
  }
}

// Looked at as the command line opens a story, the story in play left as it is.
TEST(StoryDrop, SaysWhatIsNotAStoryAsTheCommandLineDoes) {
  TempDir dir;
  dir.Write("story/txt/scn01.txt", "");
  dir.Write("empty/keep", "");
  dir.Write("file", "");
  // Opening a fifo for reading normally blocks until something writes to it, so WhyNotAStory has
  // to answer without waiting on it.
  ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  WriteArchive(dir.path() + "/story.zip", "zip",
               {{"txt/scn01.txt", ""}, {"bmp/", "", ArchivedFile::Folder}});
  SetGameDirectory(dir.path() + "/story");
  const std::string before = GameDirectory();
  const struct {
    const char *path;
    const char *says;
  } cases[] = {
      {"story", ""},
      {"empty", "empty is not a story: it has none of txt/scn01.txt to txt/scn04.txt"},
      {"missing", "missing is not a directory I can enter"},
      {"story.zip", ""},
      {"file", "file cannot be read as an archive (Unrecognized archive format)"},
      {"fifo", "fifo is not a folder or a regular file"},
  };
  for (const auto &test : cases) {
    // An empty says means that the path is a story; otherwise the message starts with the full
    // path, so the temporary folder is put in front.
    const std::string expected = *test.says ? dir.path() + "/" + test.says : "";
    EXPECT_EQ(WhyNotAStory(dir.path() + "/" + test.path), expected) << test.path;
  }
  EXPECT_EQ(GameDirectory(), before);
  // The game directory is shared by the whole process, so it is set back for the tests that
  // follow.
  SetGameDirectory(".");
}

} // namespace
