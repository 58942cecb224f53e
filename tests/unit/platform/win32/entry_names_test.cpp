/*
 * Checks that a file is found under its Shift-JIS game name however an unpacker spelled it on
 * disk. MeaningsOf lists what one entry's name can stand for, FolderIndex looks entries up by
 * those meanings, and MapGamePath and ReadGameFile do the same on real folders. The spellings
 * defined at the top serve the tests at all three levels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/win32/entry_names.h"
#include "platform/win32/folder_index.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

// 白３.bmp is 94 92 82 52 then ASCII; ＊ is 81 96.
const std::string kRaw = "\x94\x92\x82R.bmp";
// The bytes 94 92 82, read singly in code page 437, are ö, Æ and é, here stored as UTF-8. The
// fourth byte, 52, is a plain R in these code pages.
const std::string kCp437 = "\xC3\xB6\xC3\x86\xC3\xA9R.bmp";              // öÆéR.bmp
const std::string kCp1252 = "\xE2\x80\x9D\xE2\x80\x99\xE2\x80\x9AR.bmp"; // ”’‚R.bmp
// 0x81 is not in code page 1252: unpackers leave it as U+0081. ＊.txt:
const std::string kCp1252Undefined = "\xC2\x81\xE2\x80\x93.txt";

TEST(EntryNames, EachWayOfWritingStandsForTheShiftJisName) {
  struct Case {
    std::string entry;
    EntrySpelling spelling;
    std::string meaning;
  } cases[] = {
      {"白３.bmp", EntrySpelling::Utf8, "白３.bmp"},
      {kRaw, EntrySpelling::RawCp932, "白３.bmp"},
      {kCp437, EntrySpelling::Cp437Mojibake, "白３.bmp"},
      {kCp1252, EntrySpelling::Cp1252Mojibake, "白３.bmp"},
      {kCp1252Undefined, EntrySpelling::Cp1252Mojibake, "＊.txt"},
  };
  for (const Case &c : cases) {
    bool found = false;
    // An entry can have several meanings, so the expected one needs to be somewhere in the list,
    // not first.
    for (const EntryMeaning &meaning : MeaningsOf(c.entry))
      found |= meaning.spelling == c.spelling && meaning.utf8 == c.meaning;
    EXPECT_TRUE(found) << c.meaning << " as written " << static_cast<int>(c.spelling);
  }
}

TEST(EntryNames, PlainNamesAndNamesOfNothingHaveNoOtherMeaning) {
  // ASCII reads the same in all these encodings, so the readings fall together into one, with its
  // case kept.
  const std::vector<EntryMeaning> ascii = MeaningsOf("Title.BMP");
  ASSERT_EQ(ascii.size(), 1u);
  EXPECT_EQ(ascii[0].utf8, "Title.BMP");
  // Not UTF-8, not CP932 (a lone lead byte at the end).
  EXPECT_TRUE(MeaningsOf("bad\x81").empty());
  // UTF-8 whose bytes are no CP932 and whose characters are of no code page: only itself.
  const std::vector<EntryMeaning> summer = MeaningsOf("夏.bmp");
  ASSERT_EQ(summer.size(), 1u);
  EXPECT_EQ(summer[0].spelling, EntrySpelling::Utf8);
}

TEST(FolderIndex, FindsIgnoringCaseAndPrefersTheBetterSpellingThenTheSortedFirst) {
  const FolderIndex index({"b.BMP", "B.bmp", kCp437, "白３.BMP", "other.bmp"});
  // Both entries mean the same name once case is ignored. The one in proper UTF-8 comes before the
  // misread one although it was given later.
  const std::vector<FolderIndex::Entry> &white = index.Find("白３.bmp");
  ASSERT_EQ(white.size(), 2u);
  EXPECT_EQ(white[0].name, "白３.BMP");
  EXPECT_EQ(white[1].name, kCp437);
  ASSERT_EQ(index.Find("b.bmp").size(), 2u);
  // With equal spellings byte order decides: B (42) sorts before b (62).
  EXPECT_EQ(index.Find("b.bmp")[0].name, "B.bmp");
  EXPECT_TRUE(index.Find("missing.bmp").empty());
}

class MangledNamesTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallHost(&host);
    SetGameDirectory(dir.path());
  }
  void TearDown() override { InstallHost(nullptr); }
  // Cuts the game directory off the mapped path, so results start with a slash, as in
  // "/bmp/a.bmp".
  std::string Mapped(const std::string &utf8Name) {
    auto path = MapGamePath(Sjis(utf8Name).c_str());
    return path ? path->substr(GameDirectory().size()) : "<none>";
  }
  HeadlessHost host;
  TempDir dir;
};

TEST_F(MangledNamesTest, GameNamesFindEntriesAsUnpackersLeftThem) {
  // Each folder holds one spelling, so no preference between spellings affects these lookups.
  dir.Write("bmp/" + kRaw, "raw");
  dir.Write("midi/" + kCp437, "dos");
  dir.Write("txt/" + kCp1252, "windows");
  EXPECT_EQ(Mapped("bmp\\白３.bmp"), "/bmp/" + kRaw);
  EXPECT_EQ(Mapped("MIDI\\白３.BMP"), "/midi/" + kCp437);
  EXPECT_EQ(Mapped("txt\\白３.bmp"), "/txt/" + kCp1252);
  EXPECT_EQ(ReadGameFile(Sjis("bmp\\白３.bmp").c_str(), 100), "raw");
}

TEST_F(MangledNamesTest, AFolderThatChangesIsReadAgain) {
  dir.Write("bmp/a.bmp", "a");
  EXPECT_EQ(Mapped("bmp\\白３.bmp"), "/bmp/白３.bmp"); // missing: its own spelling
  // The lookup above has already seen the folder without this file, so a remembered listing would
  // miss it.
  dir.Write("bmp/" + kCp437, "dos");
  EXPECT_EQ(Mapped("bmp\\白３.bmp"), "/bmp/" + kCp437);
  // A rename leaves the number of entries as it was, so a change in count is not enough to notice
  // it.
  std::filesystem::rename(dir.path() + "/bmp/" + kCp437, dir.path() + "/bmp/" + kRaw);
  EXPECT_EQ(Mapped("bmp\\白３.bmp"), "/bmp/" + kRaw);
}

} // namespace
