// What the checker found, reported the way a compiler reports: file, line, severity.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

enum class Severity { Error, Warning };

struct Diagnostic {
  Severity severity;
  std::string file; // the game's name of the file, in UTF-8, backslashes kept
  int line;         // 0 when the problem belongs to the whole file
  std::string message;
  int64_t more = 0; // reports of the same kind in the file after this one, not kept
};

// Of the reports of one kind in one file the first ten are kept and the rest counted, so
// that a file of millions of faulty records gives a report a person can read.
class Diagnostics {
public:
  // An empty `kind`: a report that comes once at most, always kept.
  void Error(const std::string &file, int line, const std::string &message,
             const std::string &kind = "");
  void Warning(const std::string &file, int line, const std::string &message,
               const std::string &kind = "");

  // Those kept.
  const std::vector<Diagnostic> &All() const { return all_; }
  // Adds `other`'s reports after these, putting those of all the given in the order of
  // their lines, keeping the order of those on one line.
  void AppendByLine(const std::vector<const Diagnostics *> &others);
  int64_t ErrorCount() const { return errors_; }
  int64_t WarningCount() const { return warnings_; }

private:
  void Add(Severity severity, const std::string &file, int line, const std::string &message,
           const std::string &kind);

  std::vector<Diagnostic> all_;
  int64_t errors_ = 0;
  int64_t warnings_ = 0;
  // By file and kind: the place of the last kept report and how many there were.
  std::map<std::pair<std::string, std::string>, std::pair<size_t, int64_t>> kinds_;
};

// `txt\scn01.txt:37: error: record 12: ...`, with the story's control bytes escaped.
std::string FormatDiagnostic(const Diagnostic &diagnostic);
// `2 errors, 1 warning`
std::string FormatSummary(const Diagnostics &diagnostics);
// Each report, a line for the reports not kept after the last kept of their kind, the
// summary.
void PrintDiagnostics(const Diagnostics &diagnostics, std::ostream &out);
