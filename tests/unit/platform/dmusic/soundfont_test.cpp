/*
 * Checks which soundfont files the search returns, in what order, and when it complains about the
 * player's choice. A temporary directory stands in for the file system root, filled with usable
 * fonts and with entries that must be passed over. The parameterised test turns relative names
 * into paths in that tree and compares the head of the result with the expected list. Two plain
 * tests cover a tree without fonts and a test's own soundfont, which shuts out all others.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dmusic/soundfont.h"
#include "support/case_name.h"
#include "support/quoted_text.h"
#include "support/temp_dir.h"

namespace {

// The head of a soundfont and as many bytes as it says follow.
const std::string soundFontHead("RIFF\x08\x00\x00\x00sfbk\x00\x00\x00\x00", 16);

// A machine's soundfont folders in miniature, with strangers among them.
class FakeTree {
public:
  FakeTree() {
    for (const char *file :
         {"usr/share/sounds/sf2/FluidR3_GM.sf2", "usr/share/sounds/sf2/TimGM6mb.sf2",
          "usr/share/sounds/sf2/extra.sf2", "usr/share/soundfonts/b.sf3",
          "usr/share/soundfonts/a.sf2", "home/mine.sf3", "opt/fluid.sf2"})
      tree.Write(file, soundFontHead);
    // These entries carry the right extension but fail in different ways: a MIDI head, 4 bytes
    // only, a head cut to 14 of its 16 bytes, and a directory. The text file is the reverse, with
    // good content under a wrong extension.
    tree.Write("usr/share/soundfonts/tune.sf2",
               std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14));
    tree.Write("usr/share/soundfonts/short.sf2", "RIFF");
    tree.Write("usr/share/soundfonts/cut.sf2", soundFontHead.substr(0, 14));
    tree.Write("usr/share/soundfonts/folder.sf2/x", "");
    tree.Write("usr/share/soundfonts/readme.txt", soundFontHead);
    // Opening a pipe for reading normally blocks until a writer comes, so a search that simply
    // opened it would hang the test.
    mkfifo(Path("fifo.sf2").c_str(), 0600);
    tree.Write("usr/share/sounds/sf3/.keep", "");
    // A second name for a font that is already in the tree, used to check that one file is not
    // offered twice.
    symlink(Path("usr/share/sounds/sf2/FluidR3_GM.sf2").c_str(),
            Path("usr/share/sounds/sf3/default-GM.sf3").c_str());
  }
  std::string Path(const std::string &relative) const { return tree.path() + "/" + relative; }

  TempDir tree;
};

struct SearchCase {
  const char *preferred;    // relative to the tree, or absolute
  const char *fluidDefault; // relative to the tree
  std::vector<std::string> firstFound;
  bool complaint;
  friend void PrintTo(const SearchCase &c, std::ostream *out) {
    *out << "preferred " << QuotedText(c.preferred) << ", default " << QuotedText(c.fluidDefault);
  }
};

class SoundFontSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SoundFontSearchTest, FindsThemInOrder) {
  FakeTree fake;
  // An empty name means that none was given and must stay empty; prefixed, it would become the
  // tree's own directory.
  auto full = [&fake](const char *path) {
    return !*path || *path == '/' ? std::string(path) : fake.Path(path);
  };
  std::string complaint;
  const std::vector<std::string> found = SoundFontsInOrder(
      {"", full(GetParam().preferred), full(GetParam().fluidDefault), fake.tree.path()}, complaint);
  std::vector<std::string> expected;
  for (const std::string &path : GetParam().firstFound)
    expected.push_back(fake.Path(path));
  // Only the leading entries are compared, so a case may list fewer fonts than are found. The size
  // check keeps the iterator arithmetic below within the vector.
  ASSERT_GE(found.size(), expected.size());
  EXPECT_EQ(std::vector(found.begin(), found.begin() + expected.size()), expected);
  EXPECT_EQ(!complaint.empty(), GetParam().complaint) << complaint;
}

// The two General MIDI fonts lead, and the others follow by full path, in which "soundfonts" sorts
// before "sounds". That puts a.sf2 and b.sf3 ahead of extra.sf2.
const std::vector<std::string> installed{
    "usr/share/sounds/sf2/FluidR3_GM.sf2", "usr/share/sounds/sf2/TimGM6mb.sf2",
    "usr/share/soundfonts/a.sf2", "usr/share/soundfonts/b.sf3", "usr/share/sounds/sf2/extra.sf2"};

// Meant for a font outside the installed list, since it does not remove duplicates. The case with
// the link therefore spells out its own list, going from the link straight to installed[1] because
// installed[0] is the same file.
std::vector<std::string> After(const std::string &first) {
  std::vector<std::string> all{first};
  all.insert(all.end(), installed.begin(), installed.end());
  return all;
}

// A preferred font comes before the default, and both before the installed ones. From the missing
// file on, the preferred choice is unusable: the search must complain and still return the
// installed fonts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFontSearchTest,
    testing::Values(SearchCase{"", "", installed, false},
                    SearchCase{"home/mine.sf3", "", After("home/mine.sf3"), false},
                    SearchCase{"", "opt/fluid.sf2", After("opt/fluid.sf2"), false},
                    SearchCase{"home/mine.sf3",
                               "opt/fluid.sf2",
                               {"home/mine.sf3", "opt/fluid.sf2", installed[0]},
                               false},
                    SearchCase{"",
                               "usr/share/sounds/sf3/default-GM.sf3",
                               {"usr/share/sounds/sf3/default-GM.sf3", installed[1]},
                               false},
                    SearchCase{"home/missing.sf2", "", installed, true},
                    SearchCase{"usr/share/soundfonts/folder.sf2", "", installed, true},
                    SearchCase{"fifo.sf2", "", installed, true},
                    SearchCase{"/dev/zero", "", installed, true},
                    SearchCase{"usr/share/soundfonts/tune.sf2", "", installed, true},
                    SearchCase{"usr/share/soundfonts/short.sf2", "", installed, true},
                    SearchCase{"usr/share/soundfonts/cut.sf2", "", installed, true}),
    PrintedName());

TEST(SoundFontSearch, FindsNothingInAnEmptyTree) {
  TempDir empty;
  std::string complaint;
  EXPECT_TRUE(SoundFontsInOrder({"", "", "", empty.path()}, complaint).empty());
}

// With its first field set, the search has no fallback: a missing file gives an empty list, and an
// existing one is the sole result although the tree holds more.
TEST(SoundFontSearch, ATestsOwnSoundFontStandsAlone) {
  std::string complaint;
  EXPECT_TRUE(SoundFontsInOrder({"/nonexistent/soundfont.sf2", "", "", ""}, complaint).empty());
  FakeTree fake;
  const std::string mine = fake.Path("home/mine.sf3");
  EXPECT_EQ(SoundFontsInOrder({mine, "", "", fake.tree.path()}, complaint),
            std::vector<std::string>{mine});
}

} // namespace
