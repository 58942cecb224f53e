// The checks of one scenario record on its own: its text, its names, its counts.
#pragma once

#include <string>

#include "checker/file_verdicts.h"
#include "checker/page_layout.h"
#include "checker/reachability.h"
#include "story/diagnostics.h"
#include "story/story_records.h"

struct RecordChecker {
  const std::string &fileName; // UTF-8, for the reports
  Diagnostics &diagnostics;
  FileVerdicts &verdicts;

  // Reports what is wrong with the record and says how the story leaves it.
  RecordFlow Check(const StoryRecord &record);

private:
  // Reports of one `kind` are summed up after the first few (see Diagnostics).
  void Report(Severity severity, const StoryRecord &record, const std::string &message,
              const std::string &kind);
  void CheckText(const StoryRecord &record, int lines);
  void CheckName(const StoryRecord &record, int field, const char *role, const std::string &name,
                 bool music);
  void CheckCounts(const StoryRecord &record);
  void CheckChoice(const StoryRecord &record, const PageLayout &page);
};
