// A small story that checks clean, written into a temporary directory, for the tests
// of the story checker to break one piece at a time.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "checker/story_checker.h"
#include "support/bmp_writer.h"
#include "support/midi_writer.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

// One record in file order, in UTF-8, with the reserved fields 0 and "E".
inline std::string CheckerRecord(const std::string &text, const std::string &background = "S",
                                 std::vector<int> counts = {0, 0, 0}, int choiceCount = 0,
                                 const std::string &character = "S",
                                 const std::string &music = "S") {
  return text + " " + background + " " + std::to_string(counts[0]) + " " +
         std::to_string(counts[1]) + " " + std::to_string(counts[2]) + " 0 " +
         std::to_string(choiceCount) + " " + character + " E " + music + " 0\n";
}

class CheckerStory {
public:
  CheckerStory() {
    for (const char *name : {"MW", "title", "bar", "black", "titlemsg", "white1", "white2",
                             "black2", "black3", "白３", "room", "girl"})
      Picture(std::string("bmp/") + name + ".bmp");
    dir.Write("midi/title.mid", MidiFileBytes({{0, 480, 60}}));
    dir.Write("midi/song.mid", MidiFileBytes({{0, 480, 64}}));
    for (int number = 1; number <= 4; ++number)
      Scenario(number, CheckerRecord("ページ", number == 1 ? "bmp\\room.bmp" : "S"));
  }

  void Picture(const std::string &relative) const {
    dir.Write(relative, EncodeBmp24(4, 3, [](int, int) { return 0x336699u; }));
  }
  // A scenario file from UTF-8, written in Shift-JIS.
  void Scenario(int number, const std::string &utf8) const {
    dir.Write("txt/scn0" + std::to_string(number) + ".txt", Sjis(utf8));
  }
  void Remove(const std::string &relative) const {
    std::filesystem::remove(std::filesystem::path(dir.path()) / relative);
  }
  // Every report, formatted, without the summary.
  std::vector<std::string> Check() const {
    std::vector<std::string> lines;
    StoryReport report = CheckStory(dir.path());
    for (const Diagnostic &diagnostic : report.diagnostics.All())
      lines.push_back(FormatDiagnostic(diagnostic));
    return lines;
  }

  TempDir dir;
};
