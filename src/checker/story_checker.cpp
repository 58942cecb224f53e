/*
 * Checks a whole story and gives the result as a report or, through RunCheck, as printed lines and
 * an exit code. The story is opened first, since lookups work on the game directory that this
 * sets. The fixed files follow, then each scenario file, whose records pass one at a time through
 * the record checks, the flow checks and the graph builder. Verdicts on pictures and music are
 * shared by all of these steps, while each scenario file has its own diagnostics, merged into the
 * report by line.
 */
#include "checker/story_checker.h"

#include <filesystem>
#include <iostream>

#include "checker/file_verdicts.h"
#include "checker/flow_checks.h"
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

// A name that has no Shift-JIS form becomes empty, which LookUpGameName answers with NotShiftJis,
// so the file is then reported as not found.
std::string GameName(const char *utf8) {
  return Utf8ToCp932(utf8).value_or("");
}

struct StoryChecker {
  StoryReport &report;
  bool withGraph;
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
    for (const std::string &warning : SpellingWarnings(lookup))
      diagnostics.Warning(name, 0, std::string(role) + " " + warning);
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
    ScenarioFileReport &file = report.files.emplace_back();
    file.name = name;
    // `file` and `graph` refer to entries inside the report, so no further entry should be added
    // to either list until this method is done with them.
    FileGraph *graph = withGraph ? &report.graphs.emplace_back(FileGraph{name, "", {}}) : nullptr;
    std::optional<std::string> bytes = ScenarioBytes(name);
    if (!bytes) {
      if (graph)
        graph->note = "not found";
      return;
    }
    file.read = true;
    // The reports of each pass in turn, as if the file were read, then checked, then
    // followed; put in the order of their lines at the end.
    Diagnostics reading, checks;
    RecordChecker checker{file.name, checks, verdicts};
    FlowChecker flow(file.name);
    FileGraphBuilder blocks;
    TokenReader tokens(*bytes);
    // The order inside the callback matters: the checker makes the flow, the flow decides whether
    // the record is reached, and the graph needs both. Nothing but the last record is kept whole,
    // so memory does not grow with the text of the file.
    file.inStep = ReadRecordsInTurn(tokens, file.name, reading, [&](const StoryRecord &record) {
      const RecordFlow recordFlow = checker.Check(record);
      const bool reached = flow.Visit(record.number, record.line, recordFlow);
      if (graph)
        blocks.Visit(record.number, recordFlow, reached, record.text);
      file.recordCount = record.number;
      file.lastRecord = record;
    });
    std::vector<GraphBlock> drawn = blocks.Finish(file.recordCount);
    // Once the reader is out of step, the record numbers and the end of the file mean nothing for
    // branches. Finish is therefore not called, and the unreached runs already gathered by Visit
    // are left out of the report.
    if (file.inStep) {
      flow.Finish(file.recordCount);
      report.diagnostics.AppendByLine({&reading, &checks, &flow.skips, &flow.unreached});
    } else {
      report.diagnostics.AppendByLine({&reading, &checks});
    }
    // An empty file is noted as "no record" even when it is also out of step. A graph gets either
    // a note or blocks, not both.
    if (graph && (!file.inStep || file.recordCount == 0))
      graph->note = file.recordCount == 0 ? "no record" : "out of step";
    else if (graph)
      graph->blocks = std::move(drawn);
  }

  // The file's bytes in Shift-JIS; nothing when it cannot be read, which is reported.
  std::optional<std::string> ScenarioBytes(const char *name) {
    Diagnostics &diagnostics = report.diagnostics;
    NameLookup lookup = LookUpGameName(GameName(name));
    if (lookup.status != NameStatus::Found) {
      diagnostics.Error(name, 0, "scenario file not found");
      return std::nullopt;
    }
    // The size limit is applied while reading, and a refusal is reported in the words that
    // RefusalText has for it.
    HostFile in = ReadHostFile(lookup.hostPath, kMaxScenarioFileBytes);
    if (!in.bytes) {
      diagnostics.Error(name, 0, std::string("scenario file ") + RefusalText(in.refusal));
      return std::nullopt;
    }
    for (const std::string &warning : SpellingWarnings(lookup))
      diagnostics.Warning(name, 0, "scenario file " + warning);
    // May replace the bytes by their converted form, so it has to run before they are handed on to
    // the token reader.
    if (!InShiftJis(name, *in.bytes))
      return std::nullopt;
    return std::move(in.bytes);
  }

  // A UTF-8 file is reported once and checked as it reads once converted; false when
  // it cannot be converted.
  bool InShiftJis(const char *name, std::string &bytes) {
    Diagnostics &diagnostics = report.diagnostics;
    // Only the text before the first 0x1A byte, the old DOS end-of-file mark, is judged; without
    // one, find gives npos and the whole file is taken.
    const std::string_view read = std::string_view(bytes).substr(0, bytes.find('\x1A'));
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
    // The three bytes of a UTF-8 byte order mark have no counterpart in CP932 and would make the
    // conversion fail, so they are cut off first. `read` is a view into `bytes`, which is why the
    // result is built apart and assigned afterwards.
    const std::optional<std::string> converted =
        Utf8ToCp932(std::string(read.starts_with("\xEF\xBB\xBF") ? read.substr(3) : read));
    if (converted)
      bytes = *converted;
    return converted.has_value();
  }
};

// Opens the story; an archive's is found inside it.
std::string WhyNotAStory(const std::string &gameDirectory) {
  // With an error code passed in, exists() does not throw on a path it cannot examine; it returns
  // false, and the path is reported as not a directory.
  std::error_code error;
  if (!std::filesystem::exists(gameDirectory, error))
    return gameDirectory + " is not a directory";
  if (const std::string why = OpenStory(gameDirectory); !why.empty())
    return why;
  return HoldsAScenarioFile() ? "" : NotAStoryMessage(gameDirectory);
}

} // namespace

StoryReport CheckStory(const std::string &gameDirectory, bool withGraph) {
  StoryReport report;
  report.notAStory = WhyNotAStory(gameDirectory);
  const std::string archive = std::filesystem::path(gameDirectory).filename().string();
  // Added before the early return, so that the caller gets these warnings even when the story
  // could not be opened.
  for (const std::string &line : PassedOverMembers())
    report.diagnostics.Warning(archive, 0, line + ": passed over", "passed over");
  if (!report.notAStory.empty())
    return report;
  // One checker serves every file, so a picture named in several scenario files is decoded once
  // and its verdict reused.
  StoryChecker checker{report, withGraph, {}};
  for (const char *name : fixedPictureNames)
    checker.CheckFixedFile(name, "fixed picture", false);
  checker.CheckFixedFile(flashPictureName, "flash picture", false);
  checker.CheckFixedFile(titleMusicName, "title music", true);
  for (const char *name : kScenarioFileNames)
    checker.CheckScenarioFile(name);
  return report;
}

// Returns 0 when there are at most warnings, 1 when there is an error in the story, and 2 when the
// story cannot be opened or the graph cannot be written. The graph is written after the
// diagnostics are printed, so a failure there does not lose them.
int RunCheck(const CheckOptions &options, std::ostream &out, std::ostream &err) {
  StoryReport report = CheckStory(options.gameDirectory, !options.graphFile.empty());
  if (!report.notAStory.empty()) {
    // What an archive passed over may be why it holds no story (every member encrypted).
    if (report.diagnostics.WarningCount() > 0)
      PrintDiagnostics(report.diagnostics, out);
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
