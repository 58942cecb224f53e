// Stories come from strangers, unpacked by tools that keep links, FIFOs and sparse files:
// whatever a story holds, the player neither freezes, nor crashes, nor writes outside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "runner/runner_fixture.h"
#include "support/bmp_writer.h"
#include "support/midi_writer.h"
#include "support/sjis.h"

namespace {

namespace fs = std::filesystem;

// Starts a new game from the title. The pointer gets a frame at its new place before the click, as
// in the other scripts here.
constexpr const char *newGame =
    "move 400 378\nframes 1\nclick\nsettle\nframes 1\nsettle\nframes 1\n";
constexpr const char *turnPage =
    "move 300 200\nframes 1\nclick\nsettle\nframes 1\nsettle\nframes 1\n";
// The answer is given ahead of the click that raises the question, so that it is ready when the
// box opens.
constexpr const char *saveQuestionOk = "answer ok\nmove 735 455\nframes 1\nclick\nframes 2\n";

// Little-endian, as BMP headers are: Number(4096, 4) gives the bytes 00 10 00 00. A size above 4
// would shift a 32-bit value too far.
std::string Number(uint32_t value, int size) {
  std::string out;
  for (int i = 0; i < size; ++i)
    out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// 1 KB that claims `width` x 4096 pixels of 8-bit run-length code and ends at once.
std::string RunLengthBomb(uint32_t width) {
  // The 40-byte information header: one plane, 8 bits a pixel, compression 1 for run-length code,
  // 2 bytes of image data and 256 palette colours.
  std::string info = Number(40, 4) + Number(width, 4) + Number(4096, 4) + Number(1, 2) +
                     Number(8, 2) + Number(1, 4) + Number(2, 4) + Number(0, 4) + Number(0, 4) +
                     Number(256, 4) + Number(0, 4);
  std::string palette(1024, '\0');
  // The code 00 01 ends the bitmap before any pixel is set. The length is given because the
  // literal starts with a zero byte and would otherwise make an empty string. With 14 + 40 + 1024
  // bytes before it, the file is 1080 bytes long, whatever width it claims.
  std::string pixels("\x00\x01", 2);
  const uint32_t offset = 14 + 40 + 1024;
  return "BM" + Number(offset + 2, 4) + Number(0, 4) + Number(offset, 4) + info + palette + pixels;
}

// Unlike BMP, MIDI puts the high byte first, so `big` shifts downwards: a division of 96 becomes
// 00 60. One track is written as format 0, more than one as format 1.
std::string MidiHeader(uint16_t tracks, uint16_t division) {
  auto big = [](uint32_t value, int size) {
    std::string out;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
      out += static_cast<char>(value >> shift & 0xFF);
    return out;
  };
  return "MThd" + big(6, 4) + big(tracks > 1, 2) + big(tracks, 2) + big(division, 2);
}

std::string MidiTrack(const std::string &events) {
  std::string length;
  for (int shift = 24; shift >= 0; shift -= 8)
    length += static_cast<char>(events.size() >> shift & 0xFF);
  return "MTrk" + length + events + std::string("\x00\xFF\x2F\x00", 4);
}

// Key 60 struck at once, then released after 81 70, which is 1 * 128 + 112 = 240 ticks. The
// release is a strike at velocity 0 under running status, so it has no status byte. The length is
// needed because the data starts with a zero byte.
const std::string oneNote("\x00\x90\x3C\x64\x81\x70\x3C\x00", 8);

// Some `bytes` of notes all struck at tick 0 and `ticks` long: at 480 ticks a quarter,
// 2 ticks are 2 ms.
std::string NoteStorm(size_t bytes, uint32_t ticks) {
  // Counts 6 bytes of file to a note: 1 MB gives 1048576 / 6 = 174762 notes. The keys go round
  // from 0 to 127, the range MIDI has.
  std::vector<MidiNote> notes(bytes / 6);
  for (size_t i = 0; i < notes.size(); ++i)
    notes[i] = {0, ticks, static_cast<uint8_t>(i % 128)};
  return MidiFileBytes(notes);
}

// The entries under a directory, links not followed, with their sizes.
std::map<std::string, uintmax_t> Listing(const std::string &directory) {
  // Taken before and after a run and compared, so an entry added, removed or resized outside the
  // story shows up. Whatever is not a regular file counts as 0, and the error code keeps an entry
  // that cannot be examined from throwing.
  std::map<std::string, uintmax_t> entries;
  for (const auto &entry : fs::recursive_directory_iterator(directory)) {
    std::error_code error;
    entries[entry.path().string()] = entry.is_regular_file(error) ? entry.file_size(error) : 0;
  }
  return entries;
}

// A save the game would read but for its size: 65,537 bytes.
std::string OversizedSave() {
  std::string save = "3 0 bmp\\title.bmp E E midi\\classic.MIDI 0";
  return save + std::string(65537 - save.size(), ' ');
}

// The names in `directory` of the files set aside: `save.txt.bad-YYYYMMDD-HHMMSS`.
std::vector<std::string> SetAside(const std::string &directory) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    // The prefix has 13 characters and the date and time 15, which makes 28: a name with anything
    // more or less after the prefix is not counted.
    if (name.starts_with("save.txt.bad-") && name.size() == 28)
      names.push_back(name);
  }
  return names;
}

// True when at least one attempt to open `name` ended as `found` says. A failed attempt does not
// rule out a successful one, so a case that must exclude it asks a second time with true.
bool Opened(const RunResult &result, const std::string &name, bool found) {
  for (const JsonObject &open : result.Events("open"))
    if (open.Str("name") == name && (open.Raw("found") == "true") == found)
      return true;
  return false;
}

bool BoxSays(const RunResult &result, const std::string &text) {
  for (const JsonObject &box : result.Events("box"))
    if (box.Str("text") == text)
      return true;
  return false;
}

constexpr const char *notCreated =
    "セーブデータが作成されませんでした。シナリオデータが無いか、ファイル名が違います";
constexpr const char *openFailed = "ファイルオープン失敗";

// Declared ahead because the case and the fixture need each other: the case's functions take the
// fixture by reference, and the fixture's base takes the case as its parameter.
class HostileStoryTest;

// One hostile story: `make` spoils the fixture's good story before the player starts, `script` is
// what the player is then driven with, and `expect` judges the finished run.
struct HostileCase {
  const char *name;
  std::function<void(HostileStoryTest &)> make;
  std::string script;
  // What the player must do, beyond ending normally and leaving the outside alone.
  std::function<void(HostileStoryTest &, const RunResult &)> expect;
};

// The using-declarations make these members public here, because the cases' lambdas stand outside
// the class.
class HostileStoryTest : public RunnerTest, public testing::WithParamInterface<HostileCase> {
public:
  using RunnerTest::Record;
  using RunnerTest::story;
  using RunnerTest::WriteStory;
  std::string In(const std::string &relative) const { return story.path() + "/" + relative; }
  // The old file goes first, since mkfifo fails on a name that exists. A plain open for reading
  // would wait on such a FIFO for a writer that never comes, which is the freeze these cases look
  // for.
  void Fifo(const std::string &relative) {
    fs::remove(In(relative));
    ASSERT_EQ(mkfifo(In(relative).c_str(), 0644), 0);
  }
  // 1 << 40 bytes is a terabyte that reads as zeros; as a hole it takes next to no disk space
  // where the file system supports sparse files.
  void Sparse(const std::string &relative) {
    story.Write(relative, "");
    ASSERT_EQ(truncate(In(relative).c_str(), off_t{1} << 40), 0);
  }
  // `relative` becomes a link to `target` under the outside directory.
  void LinkOut(const std::string &relative, const std::string &target) {
    // remove_all, because `relative` may be a folder with files in it, such as save. An empty
    // `target` links to the outside directory itself.
    fs::remove_all(In(relative));
    ASSERT_EQ(symlink((outside.path() + "/" + target).c_str(), In(relative).c_str()), 0);
  }
  TempDir outside;
};

// The title's music is a note storm: refused, silent, and the game goes on and leaves.
// Repeated every 2 ms, each repeat parsing the whole file again, or once, each a burst
// of all its notes in one block of audio.
std::vector<HostileCase> NoteStorms() {
  struct Storm {
    const char *name;
    size_t bytes; // the largest the loader reads is 16 MB
    uint32_t ticks;
  };
  std::vector<HostileCase> cases;
  // The short notes make a piece that ends after 2 ticks and starts again. At the same tempo 9600
  // ticks last about 10 seconds, so those notes sound as one long burst.
  for (const Storm &storm :
       {Storm{"NoteStormOf1MbRepeating", 1 << 20, 2}, Storm{"NoteStormOf2MbRepeating", 2 << 20, 2},
        Storm{"NoteStormOf16MbRepeating", (16 << 20) - 64, 2},
        Storm{"NoteStormOf1MbOnce", 1 << 20, 9600}, Storm{"NoteStormOf2MbOnce", 2 << 20, 9600},
        Storm{"NoteStormOf16MbOnce", (16 << 20) - 64, 9600}})
    cases.push_back({storm.name,
                     [storm](HostileStoryTest &t) {
                       // The storm is captured by value because the list it comes from is gone
                       // when the test runs. The file too is built only then, so listing the cases
                       // costs no memory for the notes.
                       t.story.Write("midi/title.mid", NoteStorm(storm.bytes, storm.ticks));
                     },
                     "frames 2\naudio 500\nanswer ok\nmove 400 531\nframes 1\nclick\nframes 2\n",
                     [](HostileStoryTest &, const RunResult &result) {
                       // A peak of 0 means that no note sounded; the quit event shows that the
                       // game still took the click and its answer afterwards.
                       EXPECT_EQ(result.Only("audio").Num("peak"), 0);
                       EXPECT_EQ(result.Events("quit").size(), 1u);
                     }});
  return cases;
}

std::vector<HostileCase> Cases() {
  std::vector<HostileCase> cases = {
      {"FifoAsScenarioFile", [](HostileStoryTest &t) { t.Fifo("txt/scn01.txt"); },
       std::string(newGame) + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "txt\\scn01.txt", false));
       }},
      {"FifoAsSaveFile", [](HostileStoryTest &t) { t.Fifo("save/save.txt"); }, "frames 2\n",
       [](HostileStoryTest &t, const RunResult &) {
         // The default save takes its place: the FIFO held no save to keep.
         EXPECT_TRUE(fs::is_regular_file(t.In("save/save.txt")));
         EXPECT_TRUE(SetAside(t.In("save")).empty());
       }},
      {"FifoAsFixedPicture", [](HostileStoryTest &t) { t.Fifo("bmp/MW.bmp"); }, "frames 2\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "bmp\\MW.bmp", false));
       }},
      {"FifoAsMusic", [](HostileStoryTest &t) { t.Fifo("midi/title.mid"); }, "frames 2\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "midi\\title.mid", false));
       }},
      {"PictureLinkedOutside",
       [](HostileStoryTest &t) {
         // A sound picture, so that its place outside the story is the one reason to refuse it.
         // The two checks below say that it was tried and that no attempt succeeded.
         WriteBmp24(t.outside.path() + "/photo.bmp", 800, 600, [](int, int) { return 0x123456u; });
         t.LinkOut("bmp/bg1.bmp", "photo.bmp");
       },
       std::string(newGame) + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "bmp\\bg1.bmp", false));
         EXPECT_FALSE(Opened(result, "bmp\\bg1.bmp", true));
       }},
      {"ScenarioLinkedOutside",
       [](HostileStoryTest &t) {
         // Well formed as well: were the link followed, its text would be on the page when the
         // state is taken.
         t.outside.Write("story.txt", Sjis("外の話 bmp\\bg1.bmp 0 0 0 0 0 E E S 0\n"));
         t.LinkOut("txt/scn01.txt", "story.txt");
       },
       std::string(newGame) + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "txt\\scn01.txt", false));
         EXPECT_EQ(result.Only("state").Str("text").find("外の話"), std::string::npos);
       }},
      {"SparseTerabytePicture", [](HostileStoryTest &t) { t.Sparse("bmp/bg1.bmp"); },
       std::string(newGame) + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "bmp\\bg1.bmp", false));
       }},
      {"SparseTerabyteScenario", [](HostileStoryTest &t) { t.Sparse("txt/scn01.txt"); },
       std::string(newGame) + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_TRUE(Opened(result, "txt\\scn01.txt", false));
       }},
      {"SparseTerabyteSave", [](HostileStoryTest &t) { t.Sparse("save/save.txt"); }, "frames 2\n",
       [](HostileStoryTest &t, const RunResult &) {
         // The default save is a short line, so a size under 100 bytes tells it from the terabyte
         // file, which was set aside and not deleted.
         EXPECT_LT(fs::file_size(t.In("save/save.txt")), 100u);
         EXPECT_EQ(SetAside(t.In("save")).size(), 1u);
       }},
      {"SaveOverTheCap",
       [](HostileStoryTest &t) { t.story.Write("save/save.txt", OversizedSave()); }, "frames 2\n",
       [](HostileStoryTest &t, const RunResult &result) {
         // Set aside under a dated name before the default takes its place.
         EXPECT_LT(fs::file_size(t.In("save/save.txt")), 100u);
         const std::vector<std::string> aside = SetAside(t.In("save"));
         // Stops here on any other count, since aside[0] is read next.
         ASSERT_EQ(aside.size(), 1u);
         EXPECT_EQ(t.story.Read("save/" + aside[0]), OversizedSave());
         EXPECT_NE(result.errors.find("is too large to read: kept as " + aside[0] + "\n"),
                   std::string::npos)
             << result.errors;
       }},
      {"SaveFolderLinkedOutside", [](HostileStoryTest &t) { t.LinkOut("save", ""); },
       std::string(newGame) + saveQuestionOk,
       [](HostileStoryTest &, const RunResult &result) {
         // Two separate failures: the default save cannot be made at the start, and the later
         // click to save cannot open the file.
         EXPECT_TRUE(BoxSays(result, notCreated));
         EXPECT_TRUE(BoxSays(result, openFailed));
       }},
      {"MusicOfNoLength",
       [](HostileStoryTest &t) {
         t.story.Write("midi/title.mid", MidiHeader(1, 96) + MidiTrack(""));
       },
       "frames 2\naudio 500\nanswer ok\nmove 400 531\nframes 1\nclick\nframes 2\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_EQ(result.Only("audio").Num("peak"), 0);
         EXPECT_EQ(result.Events("quit").size(), 1u);
       }},
      {"MusicInSmpteTime",
       [](HostileStoryTest &t) {
         // A division with its top bit set counts in SMPTE frames: E7 is -25, for 25 frames a
         // second, and 28 is 40 ticks a frame, so 1000 ticks a second. Read as ticks to a quarter
         // it would be a wrong and huge number.
         t.story.Write("midi/title.mid", MidiHeader(1, 0xE728) + MidiTrack(oneNote));
       },
       "frames 2\naudio 500\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_EQ(result.Only("audio").Num("peak"), 0);
         // Bounds the messages, so that a complaint repeated for each block of audio would fail.
         EXPECT_LT(result.errors.size(), 1000u);
       }},
      {"MusicOf128Tracks",
       [](HostileStoryTest &t) {
         std::string file = MidiHeader(128, 96);
         for (int track = 0; track < 128; ++track)
           file += MidiTrack(oneNote);
         t.story.Write("midi/title.mid", file);
       },
       "frames 2\naudio 500\n",
       [](HostileStoryTest &, const RunResult &result) {
         EXPECT_EQ(result.Only("audio").Num("peak"), 0);
       }},
      {"SkippingPicturesThatClaimGigabytes",
       [](HostileStoryTest &t) {
         // The first number, 10, makes one page turn pass over the ten bombs and land on the last
         // record. Each bomb claims 16384 x 4096 pixels, which at 2 bytes a pixel is 128 MB.
         std::string records = "飛ばす bmp\\bg1.bmp 10 0 0 0 0 E E S 0\n";
         for (int bomb = 0; bomb < 10; ++bomb)
           records += "爆弾 bmp\\bomb.bmp 0 0 0 0 0 E E S 0\n";
         t.story.Write("txt/scn01.txt", Sjis(records + "終わり S 0 0 0 0 0 E E S 0\n"));
         t.story.Write("bmp/bomb.bmp", RunLengthBomb(16384));
       },
       std::string(newGame) + turnPage + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         JsonObject state = result.Only("state");
         EXPECT_EQ(state.Str("text"), "終わり");
         // The last picture decoded is still the first page's background.
         EXPECT_EQ(state.Num("lastBitmapWidth"), 800);
       }},
      // 32 MB decoded each, within the cap: the picture is decoded once, not at every
      // record, and a surface made for it clears nothing.
      {"SkippingAThousandPicturesWithinTheCap",
       [](HostileStoryTest &t) {
         // Decoding at every record would come to 1000 times 32 MB in one page turn, which the
         // time limit is there to catch. Here the last width is 4096, not 800 as above: a picture
         // within the cap is really decoded.
         std::string records = "飛ばす bmp\\bg1.bmp 1000 0 0 0 0 E E S 0\n";
         for (int bomb = 0; bomb < 1000; ++bomb)
           records += "爆弾 bmp\\bomb.bmp 0 0 0 0 0 E E S 0\n";
         t.story.Write("txt/scn01.txt", Sjis(records + "終わり S 0 0 0 0 0 E E S 0\n"));
         t.story.Write("bmp/bomb.bmp", RunLengthBomb(4096));
       },
       std::string(newGame) + turnPage + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         JsonObject state = result.Only("state");
         EXPECT_EQ(state.Str("text"), "終わり");
         EXPECT_EQ(state.Num("lastBitmapWidth"), 4096);
       }},
      {"ReadOnlySave",
       [](HostileStoryTest &t) {
         t.story.Write("save/save.txt", "0 0 bmp\\title.bmp E E midi\\classic.MIDI 0");
         ASSERT_EQ(chmod(t.In("save/save.txt").c_str(), 0444), 0);
       },
       std::string(newGame) + saveQuestionOk,
       [](HostileStoryTest &t, const RunResult &result) {
         EXPECT_TRUE(BoxSays(result, openFailed));
         EXPECT_EQ(t.story.Read("save/save.txt"), "0 0 bmp\\title.bmp E E midi\\classic.MIDI 0");
       }},
      {"TemporariesLeftByAKill",
       [](HostileStoryTest &t) {
         t.story.Write("save/save.txt", "0 0 bmp\\title.bmp E E midi\\classic.MIDI 0");
         for (const char *name : {"save/save.txt.tmp-AbC123", "save/save.txt.tmp-x9Y8z7"}) {
           t.story.Write(name, "0 0 bmp\\ti");
           // Both are made an hour old, so this case says nothing of a temporary written just now.
           fs::last_write_time(t.In(name), fs::last_write_time(t.In(name)) - std::chrono::hours(1));
         }
         // It has the same ending but belongs to another file: only the temporaries of save.txt
         // may be cleared away.
         t.story.Write("save/notes.txt.tmp-AbC123", "the author's");
       },
       "frames 2\n",
       [](HostileStoryTest &t, const RunResult &) {
         EXPECT_FALSE(t.story.Exists("save/save.txt.tmp-AbC123"));
         EXPECT_FALSE(t.story.Exists("save/save.txt.tmp-x9Y8z7"));
         EXPECT_TRUE(t.story.Exists("save/notes.txt.tmp-AbC123"));
       }},
      {"SaveFileIsADirectory",
       [](HostileStoryTest &t) { fs::create_directories(t.In("save/save.txt")); }, "frames 2\n",
       [](HostileStoryTest &t, const RunResult &result) {
         EXPECT_TRUE(BoxSays(result, notCreated));
         EXPECT_TRUE(fs::is_directory(t.In("save/save.txt")));
         EXPECT_TRUE(SetAside(t.In("save")).empty());
       }},
      // The runner's lines carry the story's control bytes escaped, never raw.
      {"ControlBytesInAPage",
       [](HostileStoryTest &t) {
         t.WriteStory(HostileStoryTest::Record("\x01\x1b[8m\x07\x7fはじめ", "bmp\\bg1.bmp"));
       },
       std::string(newGame) + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         // Str gives the text with its escapes undone, so the page's own bytes come back whole.
         EXPECT_EQ(result.Only("state").Str("text"), "\x01\x1b[8m\x07\x7fはじめ");
         // Each byte below 0x20 in the output must be a line's end. The cast matters: as a signed
         // char, the bytes of Japanese text are negative and would be counted too.
         EXPECT_EQ(std::count_if(result.output.begin(), result.output.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
                   std::count(result.output.begin(), result.output.end(), '\n'));
       }},
      // Under the sanitizers: the sums wrap without undefined behaviour.
      {"SavedFileIndexAtIntMax",
       [](HostileStoryTest &t) {
         // The second number is the file index, here the largest int. Going past the file's end
         // adds 1, which wraps to -2147483648.
         t.story.Write("save/save.txt", "0 2147483647 bmp\\title.bmp E E E 0");
       },
       "answer ok\nmove 400 429\nframes 1\nclick\nsettle\nframes 1\nsettle\nframes 1\n" +
           std::string(turnPage) + turnPage + "state\n",
       [](HostileStoryTest &, const RunResult &result) {
         // The first click after a load does not advance; the second goes past the end.
         EXPECT_EQ(result.Only("state").Num("scenarioIndex"), -2147483648LL);
       }},
      {"SavedCounterAtIntMin",
       [](HostileStoryTest &t) {
         // The first number is the counter, here the smallest int. The save written afterwards
         // holds it less 1, which wraps to 2147483647; the 13 characters compared are that number,
         // the index 7 and their spaces.
         t.story.Write("save/save.txt", "-2147483648 7 bmp\\title.bmp E E E 0");
       },
       "answer ok\nmove 400 429\nframes 1\nclick\nsettle\nframes 1\nsettle\nframes 1\n" +
           std::string(saveQuestionOk),
       [](HostileStoryTest &t, const RunResult &) {
         EXPECT_EQ(t.story.Read("save/save.txt").substr(0, 13), "2147483647 7 ");
       }},
  };
  for (HostileCase &storm : NoteStorms())
    cases.push_back(std::move(storm));
  return cases;
}

// The outside is listed after `make`, because some cases put their own files there, and only what
// the player changes may count. A player that hangs is killed after 30 seconds, so a freeze fails
// the test and does not stall it. --log-opens yields the events that Opened looks through.
TEST_P(HostileStoryTest, NeitherFreezesNorCrashesNorWritesOutside) {
  GetParam().make(*this);
  const auto outsideBefore = Listing(outside.path());
  killAfterSeconds = 30;
  RunResult result = Run(GetParam().script, {"--log-opens"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.Events("exit").size(), 1u);
  EXPECT_EQ(Listing(outside.path()), outsideBefore);
  GetParam().expect(*this, result);
}

INSTANTIATE_TEST_SUITE_P(Stories, HostileStoryTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace

namespace {

// A machine without a Japanese font: one line says what to install; the page still turns.
TEST_F(RunnerTest, NoJapaneseFontIsSaidOnceOnStandardError) {
  work.Write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/"
                           "dejavu</dir><cachedir>" +
                               work.path() + "/cache</cachedir></fontconfig>");
  // The player inherits the environment, so this points it at a configuration that offers the
  // DejaVu folder alone. It is unset right after the run, or later tests in this process would
  // lose their fonts too.
  setenv("FONTCONFIG_FILE", (work.path() + "/fonts.conf").c_str(), 1);
  RunResult result = Run(std::string(newGame) + turnPage + "state\n");
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.Only("state").Str("text"), "二ページ目");
  // Compared whole, so a second message for the second page would fail.
  EXPECT_EQ(result.errors, "vnplayer: no Japanese font is installed, so the story's text cannot "
                           "be shown: install fonts-ipafont-gothic\n");
}

} // namespace
