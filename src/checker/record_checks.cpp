/*
 * Checks one record and turns it into the flow that the checks across records need. The page is
 * laid out once, and its line count and markers then serve the text check, the choice check and
 * the flow. Names go through the lookup first and have their contents examined only when found.
 * Findings go to the shared diagnostics, and a bad record still yields a flow, so the walk over
 * the file can go on.
 */
#include "checker/record_checks.h"

#include "checker/game_names.h"
#include "checker/page_layout.h"
#include "checker/text_bytes.h"
#include "platform/encoding.h"
#include "story/space_hint.h"

namespace {

// Positions counted from 0 in the record's field list. They are compared with fieldCount and index
// `overlong`, so they must follow the order in which the fields are read.
constexpr int kBackgroundField = 1;
constexpr int kChoiceCountField = 6;
constexpr int kCharacterField = 7;
constexpr int kMusicField = 9;

bool CanBeAnswered(int32_t choiceCount) {
  return choiceCount == 2 || choiceCount == 3;
}

// Single-byte characters, shown to a point.
std::string QuotedSingles(const std::string &singles) {
  // The limit counts bytes, which equals characters here because the string holds single-byte
  // characters alone; a cut cannot split one.
  constexpr size_t kShown = 16;
  std::string more = singles.size() > kShown ? "…" : "";
  return std::string("\"").append(Cp932ToUtf8Lossy(singles.substr(0, kShown))).append(more) + "\"";
}

std::string Quoted(const std::string &cp932) {
  return std::string("\"").append(Cp932ToUtf8Lossy(cp932)) + "\"";
}

// The wording serves twice, as the end of the message and as part of the kind under which reports
// are summed up. Found has no wording, and CheckName does not ask for it.
std::string NameProblem(NameStatus status) {
  switch (status) {
  case NameStatus::Missing:
    return "not found";
  case NameStatus::NotShiftJis:
    return "is not valid Shift-JIS";
  case NameStatus::Whitespace:
    return "has whitespace in it";
  case NameStatus::Absolute:
    return "is an absolute path; names are relative to the story's directory";
  case NameStatus::Climbing:
    return "climbs out of the story's directory";
  case NameStatus::Found:
    break;
  }
  return "";
}

} // namespace

RecordFlow RecordChecker::Check(const StoryRecord &record) {
  PageLayout page = LayOutPage(record.text);
  CheckText(record, page.Lines());
  CheckName(record, kBackgroundField, "background", record.background, false);
  CheckName(record, kCharacterField, "character", record.character, false);
  CheckName(record, kMusicField, "music", record.music, true);
  CheckCounts(record);
  // The choice count is examined only on a page whose text has the choice marker; on other pages
  // it is left alone.
  if (page.choice)
    CheckChoice(record, page);
  // A choice count that cannot be answered has been reported; its branches are still
  // followed, as the author laid them out.
  RecordFlow flow;
  flow.choice = page.choice;
  // With a count that is neither 2 nor 3 all three branches are taken as exits, so records behind
  // them are not also reported as never shown.
  flow.answers = CanBeAnswered(record.choiceCount) ? record.choiceCount : 3;
  // A record that ends before the choice count is not marked stuck, since its count was not read
  // from the file.
  flow.stuck =
      page.choice && record.fieldCount > kChoiceCountField && !CanBeAnswered(record.choiceCount);
  std::copy(std::begin(record.branchSkip), std::end(record.branchSkip), flow.branchSkip);
  return flow;
}

void RecordChecker::Report(Severity severity, const StoryRecord &record, const std::string &message,
                           const std::string &kind) {
  std::string text = "record " + std::to_string(record.number) + ": " + message;
  if (severity == Severity::Error)
    diagnostics.Error(fileName, record.line, text, kind);
  else
    diagnostics.Warning(fileName, record.line, text, kind);
}

void RecordChecker::CheckText(const StoryRecord &record, int lines) {
  SingleByteUse singles = FindSingleByteCharacters(record.text);
  if (!singles.characters.empty() || singles.shifted) {
    // Two findings meet here. Without any single-byte character a shift can only come from an odd
    // length; with some, the ending tells whether they upset the pairing of the bytes after them
    // or merely fill one cell between two.
    std::string what = singles.characters.empty() ? "text has an odd number of bytes"
                                                  : std::string("text has single-byte characters ")
                                                        .append(QuotedSingles(singles.characters));
    Report(Severity::Warning, record,
           what + (singles.shifted ? "; the layout shifts by one byte after them"
                                   : "; two of them share one glyph cell"),
           "single-byte");
  }
  if (lines > kMessageWindowLines)
    Report(Severity::Warning, record,
           "text runs to " + std::to_string(lines) + " lines, below the message window (" +
               std::to_string(kMessageWindowLines) + " lines fit)",
           "too many lines");
}

// A name cut to its field has been reported already.
void RecordChecker::CheckName(const StoryRecord &record, int field, const char *role,
                              const std::string &name, bool music) {
  // Three cases have no file to look up: the record ended before this field, the name was cut
  // short, or it is a keyword that takes the place of a file name.
  if (record.fieldCount <= field || record.overlong[static_cast<size_t>(field)] ||
      IsNameKeyword(name))
    return;
  std::string named = std::string(role).append(" ").append(Quoted(name));
  NameLookup lookup = LookUpGameName(name);
  if (lookup.status != NameStatus::Found) {
    const bool textRest = field == kBackgroundField && LooksLikeTextRest(name);
    // The kind leaves the name out, so twenty different missing backgrounds count as one kind and
    // are summed up together, apart from missing characters or music.
    Report(Severity::Error, record,
           named + " " + NameProblem(lookup.status) + (textRest ? spaceHint : ""),
           role + NameProblem(lookup.status));
    return;
  }
  for (const std::string &warning : SpellingWarnings(lookup))
    Report(Severity::Warning, record, named + " " + warning, std::string(role) + " spelling");
  std::string problem =
      music ? verdicts.MusicProblem(lookup.hostPath) : verdicts.PictureProblem(lookup.hostPath);
  if (!problem.empty())
    Report(Severity::Error, record, named + " " + problem, role + problem);
}

void RecordChecker::CheckCounts(const StoryRecord &record) {
  // The three counts sit at fields 2 to 4. A record with only 4 fields has the first two, so the
  // loop stops before the third.
  for (int i = 0; i < 3 && i + 2 < record.fieldCount; ++i)
    if (record.branchSkip[i] < 0)
      Report(Severity::Error, record,
             std::string(FieldName(i + 2)) + " is negative (" +
                 std::to_string(record.branchSkip[i]) + ")",
             "negative count");
}

// Goes from the gravest finding to the mildest and stops at the first that applies: a count nobody
// can answer, then a wrong number of lines, then gaps between the lines.
void RecordChecker::CheckChoice(const StoryRecord &record, const PageLayout &page) {
  if (record.fieldCount <= kChoiceCountField)
    return;
  std::string count = std::to_string(record.choiceCount);
  if (!CanBeAnswered(record.choiceCount)) {
    Report(Severity::Error, record,
           "choice page with choice count " + count +
               ": only 2 or 3 answers can be taken, so the player is stuck here",
           "stuck");
    return;
  }
  // Lines() reaches to the last line with a glyph, so blank lines at the end do not count: a count
  // of 3 with text on the first two lines is reported as 2 lines.
  if (page.Lines() != record.choiceCount) {
    int lines = page.Lines();
    Report(Severity::Warning, record,
           "choice page shows " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
               " of answers for a choice count of " + count,
           "answer lines");
    return;
  }
  // The number of lines fits by now, but one before the last may be blank. With a count of 3 and
  // glyphs on the first and third lines, answer 2 is reported.
  for (int line = 0; line < page.Lines(); ++line)
    if (!page.filled[static_cast<size_t>(line)])
      Report(Severity::Warning, record,
             "choice page has no text on line " + std::to_string(line + 1) + ", where answer " +
                 std::to_string(line + 1) + " is taken",
             "empty answer");
}
