#include "runner/long_run_fixture.h"

#include <algorithm>

#include "support/bmp_writer.h"
#include "support/midi_writer.h"
#include "support/sjis.h"

namespace {

// One colour with a black top-left pixel: a character's colour key.
void WritePicture(const TempDir &dir, const std::string &relative, int width, int height,
                  uint32_t rgb) {
  dir.Write(relative,
            EncodeBmp24(width, height, [&](int x, int y) { return x == 0 && y == 0 ? 0u : rgb; }));
}

} // namespace

LongRunTest::LongRunTest() {
  WritePicture(story, "bmp/bg2.bmp", 800, 600, 0x2040A0);
  WritePicture(story, "bmp/chara.bmp", 300, 500, 0xE0A080);
  story.Write("midi/town.mid", MidiFileBytes({{0, 480, 60}, {480, 480, 64}, {960, 480, 67}}));
}

std::string LongRunTest::Page(const std::string &text, const std::string &background,
                              const std::string &character, const std::string &music,
                              std::vector<int> branches, int choiceCount) {
  return text + " " + background + " " + std::to_string(branches[0]) + " " +
         std::to_string(branches[1]) + " " + std::to_string(branches[2]) + " 0 " +
         std::to_string(choiceCount) + " " + character + " E " + music + " 0\n";
}

void LongRunTest::WriteScenario(int number, const std::string &utf8Records) {
  story.Write("txt/scn0" + std::to_string(number) + ".txt", Sjis(utf8Records));
}

void LongRunTest::WriteSmallStory() {
  WriteScenario(1, Page("一ページ目", "bmp\\bg1.bmp", "E", "midi\\town.mid") +
                       Page("二ページ目", "S", "bmp\\chara.bmp", "S") +
                       Page("どちらへ？＊海へ＊山へ＾", "S", "S", "S", {0, 1, 0}, 2) +
                       Page("海へ行った。", "S", "E", "S", {1, 0, 0}) +
                       Page("山へ行った。", "bmp\\bg2.bmp", "S", "S") +
                       Page("合流した。", "S", "S", "S"));
  // The picture-only page ends its file: its mode lasts until a file opens (or Enter).
  WriteScenario(2, Page("絵の前。", "S", "bmp\\chara.bmp", "midi\\title.mid") +
                       Page("＠", "bmp\\bg2.bmp", "E", "S"));
  WriteScenario(3, Page("三つから選ぶ。＊一＊二＊三＾", "bmp\\bg1.bmp", "S", "S", {0, 1, 2}, 3) +
                       Page("一を選んだ。", "S", "S", "S", {2, 0, 0}) +
                       Page("二を選んだ。", "S", "S", "S", {1, 0, 0}) +
                       Page("三を選んだ。", "S", "S", "S") + Page("合流。", "S", "E", "S"));
  WriteScenario(4, Page("最後のファイル。", "bmp\\bg2.bmp", "E", "E") +
                       Page("おわり。", "S", "S", "S"));
}

// The title's first item, its wipe, then the first page's.
std::string LongRunTest::NewGame() {
  return "move " + std::to_string(startItemX) + " " + std::to_string(startItemY) +
         "\nframes 1\nclick\nsettle\nframes 1\nsettle\nframes 1\n";
}

std::string LongRunTest::ClickAt(const char *where) {
  return std::string("move ") + where + "\nclick\n";
}

// A picture-only page begins its hold in the first frame that draws it: the second
// settle waits for the hold, and for the page it turns to.
std::string LongRunTest::Turn(const char *where) {
  return std::string("move ") + where +
         "\nframes 1\nclick\nframes 1\nsettle\nframes 1\nsettle\nframes 1\n";
}

// Skip mode turns a page in each frame that runs no transition, and stops at a choice.
std::string LongRunTest::Skip(int pages) {
  std::string script = std::string("move ") + place::skipButton + "\nclick\n";
  for (int page = 0; page < pages; ++page)
    script += "frames 1\nsettle\n";
  return script;
}

// Through the return button, once no transition runs, so that the click reaches it.
std::string LongRunTest::BackToTitle() {
  return std::string("move ") + place::returnButton +
         "\nsettle\nanswer ok\nclick\nframes 1\nsettle\nframes 1\n";
}

// Memory goes up and down with what the cycle did last; a leak shows as the peak of the
// last third of the samples above the peak of the first third.
void LongRunTest::ExpectSteadyResources(const RunResult &result, size_t warmUp, long slackKiB) {
  auto lines = result.Events("resources");
  ASSERT_GE(lines.size(), warmUp + 3);
  const JsonObject &first = lines.front();
  for (size_t i = 0; i < lines.size(); ++i)
    for (const char *count : {"openFiles", "gameFiles", "platformObjects", "gdiObjects"})
      EXPECT_EQ(lines[i].Num(count), first.Num(count)) << count << " at sample " << i;
  size_t third = (lines.size() - warmUp) / 3;
  auto peak = [&](size_t from, size_t count) {
    long most = 0;
    for (size_t i = from; i < from + count; ++i)
      most = std::max<long>(most, lines[i].Num("residentKiB"));
    return most;
  };
  long early = peak(warmUp, third), late = peak(lines.size() - third, third);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory in quarantine, so resident memory grows by design;
  // its leak check at exit speaks for memory there.
  (void)early;
  (void)late;
  (void)slackKiB;
#else
  EXPECT_LE(late - early, slackKiB)
      << "resident memory grew from a peak of " << early << " KiB to one of " << late << " KiB";
#endif
}
