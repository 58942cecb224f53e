// What the checker found, reported the way a compiler reports: file, line, severity.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum class Severity { Error, Warning };

struct Diagnostic {
  Severity severity;
  std::string file; // the game's name of the file, in UTF-8, backslashes kept
  int line;         // 0 when the problem belongs to the whole file
  std::string message;
};

class Diagnostics {
public:
  void Error(const std::string &file, int line, const std::string &message);
  void Warning(const std::string &file, int line, const std::string &message);

  const std::vector<Diagnostic> &All() const { return all_; }
  size_t Size() const { return all_.size(); }
  // Puts the reports from `first` on in the order of their lines, keeping the order of
  // those on one line.
  void SortByLineFrom(size_t first);
  int ErrorCount() const;
  int WarningCount() const;

private:
  std::vector<Diagnostic> all_;
};

// `txt\scn01.txt:37: error: record 12: ...`
std::string FormatDiagnostic(const Diagnostic &diagnostic);
// `2 errors, 1 warning`
std::string FormatSummary(const Diagnostics &diagnostics);
void PrintDiagnostics(const Diagnostics &diagnostics, std::ostream &out);
