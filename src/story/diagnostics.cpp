/*
 * Collects reports and prints them one to a line, with a summary at the end. Error and Warning
 * both lead to Add, which counts each report but stores only some of those that share a kind.
 * PrintDiagnostics goes through the stored ones and passes file names and messages through
 * EscapeControls on the way out.
 */
#include "story/diagnostics.h"

#include <algorithm>

#include "story/printable.h"

namespace {

constexpr int64_t kKeptOfAKind = 10;

std::string Counted(int64_t count, const char *noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// 3,050,387
std::string WithThousands(int64_t count) {
  std::string digits = std::to_string(count);
  // Working from the right keeps the places still to come valid: 3050387 gets a comma at 4, then
  // at 1. The index is signed so that it can drop below zero and end the loop.
  for (auto at = static_cast<ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), 1, ',');
  return digits;
}

const char *SeverityName(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

std::string Where(const Diagnostic &diagnostic) {
  std::string where = EscapeControls(diagnostic.file);
  if (diagnostic.line > 0)
    where.append(":").append(std::to_string(diagnostic.line));
  return where;
}

} // namespace

void Diagnostics::Error(const std::string &file, int line, const std::string &message,
                        const std::string &kind) {
  Add(Severity::Error, file, line, message, kind);
}

void Diagnostics::Warning(const std::string &file, int line, const std::string &message,
                          const std::string &kind) {
  Add(Severity::Warning, file, line, message, kind);
}

void Diagnostics::Add(Severity severity, const std::string &file, int line,
                      const std::string &message, const std::string &kind) {
  ++(severity == Severity::Error ? errors_ : warnings_);
  if (!kind.empty()) {
    // A new key starts with a count of 0. With twelve reports, the tenth is the last stored and
    // its `more` ends at 2, while the totals above count all twelve. Severity is not in the key,
    // so errors and warnings of one kind share the limit.
    auto &[last, count] = kinds_[{file, kind}];
    if (++count > kKeptOfAKind) {
      ++all_[last].more;
      return;
    }
    // The place the report is about to take, so this must come before the push_back. An index
    // stays valid when the vector grows.
    last = all_.size();
  }
  all_.push_back({severity, file, line, message});
}

void Diagnostics::AppendByLine(const std::vector<const Diagnostics *> &others) {
  const auto first = static_cast<ptrdiff_t>(all_.size());
  for (const Diagnostics *other : others) {
    all_.insert(all_.end(), other->all_.begin(), other->all_.end());
    errors_ += other->errors_;
    warnings_ += other->warnings_;
  }
  // Sorting from `first` leaves this object's earlier reports where kinds_ says they are. The
  // kinds of the others are not taken over, so a later Add here does not count theirs.
  std::stable_sort(all_.begin() + first, all_.end(),
                   [](const Diagnostic &a, const Diagnostic &b) { return a.line < b.line; });
}

std::string FormatDiagnostic(const Diagnostic &diagnostic) {
  return Where(diagnostic) + ": " + SeverityName(diagnostic.severity) + ": " +
         EscapeControls(diagnostic.message);
}

std::string FormatSummary(const Diagnostics &diagnostics) {
  return Counted(diagnostics.ErrorCount(), "error") + ", " +
         Counted(diagnostics.WarningCount(), "warning");
}

void PrintDiagnostics(const Diagnostics &diagnostics, std::ostream &out) {
  for (const Diagnostic &diagnostic : diagnostics.All()) {
    out << FormatDiagnostic(diagnostic) << "\n";
    if (diagnostic.more > 0)
      out << EscapeControls(diagnostic.file) << ": " << SeverityName(diagnostic.severity)
          << ": … and " << WithThousands(diagnostic.more) << " more like it\n";
  }
  out << FormatSummary(diagnostics) << "\n";
}
