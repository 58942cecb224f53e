#include "story/diagnostics.h"

#include <algorithm>

namespace {

std::string Counted(int count, const char *noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

void Diagnostics::Error(const std::string &file, int line, const std::string &message) {
  all_.push_back({Severity::Error, file, line, message});
}

void Diagnostics::Warning(const std::string &file, int line, const std::string &message) {
  all_.push_back({Severity::Warning, file, line, message});
}

void Diagnostics::SortByLineFrom(size_t first) {
  std::stable_sort(all_.begin() + static_cast<ptrdiff_t>(first), all_.end(),
                   [](const Diagnostic &a, const Diagnostic &b) { return a.line < b.line; });
}

int Diagnostics::ErrorCount() const {
  return static_cast<int>(std::count_if(
      all_.begin(), all_.end(), [](const Diagnostic &d) { return d.severity == Severity::Error; }));
}

int Diagnostics::WarningCount() const {
  return static_cast<int>(all_.size()) - ErrorCount();
}

std::string FormatDiagnostic(const Diagnostic &diagnostic) {
  std::string where = diagnostic.file;
  if (diagnostic.line > 0)
    where.append(":").append(std::to_string(diagnostic.line));
  const char *severity = diagnostic.severity == Severity::Error ? "error" : "warning";
  return where + ": " + severity + ": " + diagnostic.message;
}

std::string FormatSummary(const Diagnostics &diagnostics) {
  return Counted(diagnostics.ErrorCount(), "error") + ", " +
         Counted(diagnostics.WarningCount(), "warning");
}

void PrintDiagnostics(const Diagnostics &diagnostics, std::ostream &out) {
  for (const Diagnostic &diagnostic : diagnostics.All())
    out << FormatDiagnostic(diagnostic) << "\n";
  out << FormatSummary(diagnostics) << "\n";
}
