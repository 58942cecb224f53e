#include "checker/story_checker.h"

#include <filesystem>
#include <iostream>

#include "checker/file_verdicts.h"
#include "checker/game_names.h"
#include "checker/record_checks.h"
#include "checker/scenario_encoding.h"
#include "checker/story_directory.h"
#include "checker/story_graph_svg.h"
#include "platform/console/say_to_user.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "story/story_tokens.h"

namespace {

// The game's own names, spelt in UTF-8 here and looked up in Shift-JIS.
constexpr const char *fixedPictureNames[] = {
    "bmp\\MW.bmp",     "bmp\\title.bmp",  "bmp\\bar.bmp",    "bmp\\black.bmp", "bmp\\titlemsg.bmp",
    "bmp\\white1.bmp", "bmp\\white2.bmp", "bmp\\black2.bmp", "bmp\\black3.bmp"};
constexpr const char *flashPictureName = "bmp\\白３.bmp";
constexpr const char *titleMusicName = "midi\\title.mid";

std::string GameName(const char *utf8) {
  return Utf8ToCp932(utf8).value_or("");
}

struct StoryChecker {
  StoryReport &report;
  FileVerdicts verdicts;

  void CheckFixedFile(const char *name, const char *role, bool music) {
    Diagnostics &diagnostics = report.diagnostics;
    NameLookup lookup = LookUpGameName(GameName(name));
    if (lookup.status != NameStatus::Found) {
      if (music)
        diagnostics.Warning(name, 0, std::string(role) + " not found; the title is silent");
      else
        diagnostics.Error(name, 0, std::string(role) + " not found");
      return;
    }
    if (!lookup.caseOnlyMatch.empty())
      diagnostics.Warning(name, 0,
                          std::string(role) + " matches \"" + lookup.caseOnlyMatch +
                              "\" only when case is ignored");
    std::string problem =
        music ? verdicts.MusicProblem(lookup.hostPath) : verdicts.PictureProblem(lookup.hostPath);
    if (problem.empty())
      return;
    if (music)
      diagnostics.Warning(name, 0, std::string(role) + " " + problem);
    else
      diagnostics.Error(name, 0, std::string(role) + " " + problem);
  }

  void CheckScenarioFile(const char *name) {
    Diagnostics &diagnostics = report.diagnostics;
    ScenarioFileReport &file = report.files.emplace_back();
    file.name = name;
    size_t firstReport = diagnostics.Size();
    NameLookup lookup = LookUpGameName(GameName(name));
    if (lookup.status != NameStatus::Found) {
      diagnostics.Error(name, 0, "scenario file not found");
      return;
    }
    HostFile in = ReadHostFile(lookup.hostPath, kMaxScenarioFileBytes);
    if (!in.bytes) {
      diagnostics.Error(name, 0, std::string("scenario file ") + RefusalText(in.refusal));
      return;
    }
    if (!lookup.caseOnlyMatch.empty())
      diagnostics.Warning(name, 0,
                          "scenario file matches \"" + lookup.caseOnlyMatch +
                              "\" only when case is ignored");
    if (!InShiftJis(name, *in.bytes))
      return;
    ScenarioRecords read = ReadRecords(Tokenize(*in.bytes), file.name, diagnostics);
    file.read = true;
    file.inStep = read.inStep;
    file.records = std::move(read.records);
    RecordChecker checker{file.name, diagnostics, verdicts};
    for (const StoryRecord &record : file.records)
      file.flows.push_back(checker.Check(record));
    if (file.inStep)
      CheckFlow(file);
    diagnostics.SortByLineFrom(firstReport);
  }

  // A UTF-8 file is reported once and checked as it reads once converted; false when
  // it cannot be converted.
  bool InShiftJis(const char *name, std::string &bytes) {
    Diagnostics &diagnostics = report.diagnostics;
    const std::string read = bytes.substr(0, bytes.find('\x1A'));
    switch (DetectScenarioEncoding(read)) {
    case ScenarioEncoding::ShiftJis:
      return true;
    case ScenarioEncoding::Utf8OrShiftJis:
      diagnostics.Warning(name, 0,
                          std::string("scenario file reads as UTF-8 as well as Shift-JIS; if it "
                                      "was saved as UTF-8, ") +
                              utf8Fix);
      return true;
    case ScenarioEncoding::Utf8:
      break;
    }
    diagnostics.Error(name, 0,
                      std::string("scenario file is UTF-8, but the game reads Shift-JIS (CP932) "
                                  "and would show no legible text; ") +
                          utf8Fix);
    const std::optional<std::string> converted =
        Utf8ToCp932(read.starts_with("\xEF\xBB\xBF") ? read.substr(3) : read);
    if (converted)
      bytes = *converted;
    return converted.has_value();
  }

  void CheckFlow(ScenarioFileReport &file) {
    const int count = static_cast<int>(file.records.size());
    for (int number = 1; number <= count; ++number)
      for (const RecordExit &exit : ExitsOf(file.flows, number))
        if (exit.target > count + 1)
          ReportSkipPastEnd(file, number, exit);
    file.reachable = ReachableRecords(file.flows);
    for (const RecordRange &range : UnreachableRanges(file.reachable)) {
      std::string message =
          range.first == range.last
              ? "record " + std::to_string(range.first) +
                    " is never shown: every branch that leads to it skips it"
              : "records " + std::to_string(range.first) + " to " + std::to_string(range.last) +
                    " are never shown: every branch that leads to them skips them";
      report.diagnostics.Warning(file.name, file.records[range.first - 1].line, message);
    }
  }

  void ReportSkipPastEnd(const ScenarioFileReport &file, int number, const RecordExit &exit) {
    const int count = static_cast<int>(file.records.size());
    std::string who = exit.answer == 0 ? "its branch counts skip "
                                       : "answer " + std::to_string(exit.answer) + " skips ";
    const int following = count - number;
    report.diagnostics.Error(
        file.name, file.records[number - 1].line,
        "record " + std::to_string(number) + ": " + who + std::to_string(exit.target - number - 1) +
            " records, past the end of the file: " + std::to_string(following) +
            (following == 1 ? " record follows it" : " records follow it"));
  }
};

std::string WhyNotAStory(const std::string &gameDirectory) {
  std::error_code error;
  if (!std::filesystem::is_directory(gameDirectory, error))
    return gameDirectory + " is not a directory";
  return HoldsAScenarioFile() ? "" : NotAStoryMessage(gameDirectory);
}

} // namespace

StoryReport CheckStory(const std::string &gameDirectory) {
  SetGameDirectory(gameDirectory);
  StoryReport report;
  report.notAStory = WhyNotAStory(gameDirectory);
  if (!report.notAStory.empty())
    return report;
  StoryChecker checker{report, {}};
  for (const char *name : fixedPictureNames)
    checker.CheckFixedFile(name, "fixed picture", false);
  checker.CheckFixedFile(flashPictureName, "flash picture", false);
  checker.CheckFixedFile(titleMusicName, "title music", true);
  for (const char *name : kScenarioFileNames)
    checker.CheckScenarioFile(name);
  return report;
}

int RunCheck(const CheckOptions &options, std::ostream &out, std::ostream &err) {
  StoryReport report = CheckStory(options.gameDirectory);
  if (!report.notAStory.empty()) {
    SayToUser(err, report.notAStory);
    return 2;
  }
  PrintDiagnostics(report.diagnostics, out);
  if (!options.graphFile.empty() && !WriteStoryGraphSvg(report, options.graphFile)) {
    SayToUser(err, "cannot write " + options.graphFile);
    return 2;
  }
  return report.diagnostics.ErrorCount() > 0 ? 1 : 0;
}

int RunCheck(const CheckOptions &options) {
  return RunCheck(options, std::cout, std::cerr);
}
