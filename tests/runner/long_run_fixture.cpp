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

void LongRunTest::WriteScenario(int number, const std::string &utf8Records) {
  story.Write("txt/scn0" + std::to_string(number) + ".txt", Sjis(utf8Records));
}

void LongRunTest::WriteSmallStory() {
  WriteScenario(1, GameTest::Record("一ページ目", "bmp\\bg1.bmp", "E", "midi\\town.mid") +
                       GameTest::Record("二ページ目", "S", "bmp\\chara.bmp", "S") +
                       GameTest::Record("どちらへ？＊海へ＊山へ＾", "S", "S", "S", {0, 1, 0}, 2) +
                       GameTest::Record("海へ行った。", "S", "E", "S", {1, 0, 0}) +
                       GameTest::Record("山へ行った。", "bmp\\bg2.bmp", "S", "S") +
                       GameTest::Record("合流した。", "S", "S", "S"));
  // The picture-only page ends its file: its mode lasts until a file opens (or Enter).
  WriteScenario(2, GameTest::Record("絵の前。", "S", "bmp\\chara.bmp", "midi\\title.mid") +
                       GameTest::Record("＠", "bmp\\bg2.bmp", "E", "S"));
  WriteScenario(
      3, GameTest::Record("三つから選ぶ。＊一＊二＊三＾", "bmp\\bg1.bmp", "S", "S", {0, 1, 2}, 3) +
             GameTest::Record("一を選んだ。", "S", "S", "S", {2, 0, 0}) +
             GameTest::Record("二を選んだ。", "S", "S", "S", {1, 0, 0}) +
             GameTest::Record("三を選んだ。", "S", "S", "S") +
             GameTest::Record("合流。", "S", "E", "S"));
  WriteScenario(4, GameTest::Record("最後のファイル。", "bmp\\bg2.bmp", "E", "E") +
                       GameTest::Record("おわり。", "S", "S", "S"));
}

// The title's first item, its wipe, then the first page's.
std::string LongRunTest::NewGame() {
  return "move " + std::to_string(kStartItemX) + " " + std::to_string(kStartItemY) +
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

namespace {

// Under AddressSanitizer freed memory waits in its quarantine and the resident memory
// says nothing; LeakSanitizer looks at the same run instead.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

// Memory goes up and down with what the cycle did last; a leak shows as the peak of the
// last third of the samples above the peak of the first third.
void ExpectNoGrowth(const std::vector<JsonObject> &lines, size_t warmUp, long slackKiB) {
  size_t third = (lines.size() - warmUp) / 3;
  auto peak = [&](size_t from) {
    long most = 0;
    for (size_t i = from; i < from + third; ++i)
      most = std::max<long>(most, lines[i].Num("residentKiB"));
    return most;
  };
  long early = peak(warmUp), late = peak(lines.size() - third);
  EXPECT_LE(late - early, slackKiB)
      << "resident memory grew from a peak of " << early << " KiB to one of " << late << " KiB";
}

} // namespace

void LongRunTest::ExpectSteadyResources(const RunResult &result, size_t warmUp, long slackKiB) {
  auto lines = result.Events("resources");
  ASSERT_GE(lines.size(), warmUp + 3);
  // Start-up work in the background (the soundfont, the font list) may still hold a file
  // at the first samples.
  const JsonObject &first = lines[warmUp];
  for (size_t i = warmUp; i < lines.size(); ++i)
    for (const char *count : {"openFiles", "gameFiles", "platformObjects", "gdiObjects"})
      EXPECT_EQ(lines[i].Num(count), first.Num(count)) << count << " at sample " << i;
  if (kResidentMemoryTells)
    ExpectNoGrowth(lines, warmUp, slackKiB);
}
