/*
 * Builds records from a stream of tokens and reports what is wrong with them. ReadEach serves both
 * public readers: it pulls tokens through `next`, lets a RecordReader store each by its row in
 * kFieldFormats, and hands each finished record to `take`. One StoryRecord is reused for the whole
 * file, so `take` must copy what it wants to keep. A number field that does not read as a decimal
 * ends the reading, and its record is not handed over.
 */
#include "story/story_records.h"

#include <algorithm>
#include <optional>

#include "platform/encoding.h"
#include "story/space_hint.h"

namespace {

enum class FieldKind { Text, Name, Number };

// Text and Name rows set `text`, Number rows set `number`, and the other is null, so `kind` has to
// be checked first. `number` is a function because a pointer to member cannot name one element of
// branchSkip.
struct FieldFormat {
  const char *name;
  FieldKind kind;
  std::string StoryRecord::*text;
  int32_t *(*number)(StoryRecord &);
};

// The rows stand in file order, and the code below relies on places 1 (background) and 2 (branch
// count 1); moving a row means changing those tests too.
constexpr FieldFormat kFieldFormats[kRecordFieldCount] = {
    {"text", FieldKind::Text, &StoryRecord::text, nullptr},
    {"background", FieldKind::Name, &StoryRecord::background, nullptr},
    {"branch count 1", FieldKind::Number, nullptr, [](StoryRecord &r) { return &r.branchSkip[0]; }},
    {"branch count 2", FieldKind::Number, nullptr, [](StoryRecord &r) { return &r.branchSkip[1]; }},
    {"branch count 3", FieldKind::Number, nullptr, [](StoryRecord &r) { return &r.branchSkip[2]; }},
    {"reserved number", FieldKind::Number, nullptr,
     [](StoryRecord &r) { return &r.reservedNumber; }},
    {"choice count", FieldKind::Number, nullptr, [](StoryRecord &r) { return &r.choiceCount; }},
    {"character", FieldKind::Name, &StoryRecord::character, nullptr},
    {"reserved name", FieldKind::Name, &StoryRecord::reservedName, nullptr},
    {"music", FieldKind::Name, &StoryRecord::music, nullptr},
    {"trailing number", FieldKind::Number, nullptr,
     [](StoryRecord &r) { return &r.trailingNumber; }},
};

// "%d" takes an optional sign and decimal digits; a token with anything else in it
// leaves bytes for the next field to take.
std::optional<int64_t> ReadDecimal(const std::string &token) {
  // A sign counts only with something after it: a lone "-" leaves `at` at 0 and fails the digit
  // test.
  size_t at = token.size() > 1 && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  if (at == token.size())
    return std::nullopt;
  int64_t magnitude = 0;
  for (size_t i = at; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9')
      return std::nullopt;
    // The cap keeps a long run of digits from overflowing, yet lies far outside 32 bits, so such a
    // token is still reported as too wide.
    magnitude = std::min<int64_t>(magnitude * 10 + (token[i] - '0'), int64_t{1} << 40);
  }
  return token[0] == '-' ? -magnitude : magnitude;
}

// Stores and checks single fields for ReadEach. It holds references to the file name and the
// diagnostics, so both must outlive it.
class RecordReader {
public:
  RecordReader(const std::string &fileName, Diagnostics &diagnostics)
      : fileName_(fileName), diagnostics_(diagnostics) {}

  // False when the field puts the reader out of step.
  bool ReadField(StoryRecord &record, int field, const Token &token) {
    const FieldFormat &format = kFieldFormats[field];
    if (format.kind != FieldKind::Number) {
      record.overlong[static_cast<size_t>(field)] = StoreText(record, format, token.bytes);
      return true;
    }
    auto value = ReadDecimal(token.bytes);
    if (!value) {
      // Right after the background: the text before may have been cut by a space.
      const bool textRest =
          field == 2 && !record.overlong[1] && LooksLikeTextRest(record.background);
      Error(record, std::string(format.name) + " \"" + Cp932ToUtf8Lossy(token.bytes) +
                        "\" is not a decimal integer; the game reads the rest of the file "
                        "out of step, so it is not checked further" +
                        (textRest ? spaceHint : ""));
      return false;
    }
    // A value too wide does not put the reader out of step: 3000000000 is reported, stored as
    // 2147483647, and reading goes on.
    if (*value < INT32_MIN || *value > INT32_MAX)
      Error(record, std::string(format.name) + " " + token.bytes + " does not fit in 32 bits",
            "too wide");
    *format.number(record) =
        static_cast<int32_t>(std::clamp<int64_t>(*value, INT32_MIN, INT32_MAX));
    return true;
  }

  void Error(const StoryRecord &record, const std::string &message, const std::string &kind = "") {
    diagnostics_.Error(fileName_, record.line,
                       "record " + std::to_string(record.number) + ": " + message, kind);
  }

private:
  // A token longer than its field keeps what fits, as in the game; true for such a token.
  bool StoreText(StoryRecord &record, const FieldFormat &format, const std::string &token) {
    // The limit itself still fits: a name of 39 bytes is stored whole, one of 40 is reported and
    // loses its last byte.
    size_t limit = format.kind == FieldKind::Text ? kTextFieldBytes : kNameFieldBytes;
    if (token.size() > limit) {
      std::string shown =
          format.kind == FieldKind::Text ? "" : " \"" + Cp932ToUtf8Lossy(token) + "\"";
      // The whole token is judged, since a folder or extension may lie past the cut. Comparing
      // addresses works because `format` refers into the table.
      const bool textRest = &format == &kFieldFormats[1] && LooksLikeTextRest(token);
      Error(record,
            std::string(format.name) + shown + " is " + std::to_string(token.size()) +
                " bytes, longer than its field (" + std::to_string(limit) + ")" +
                (textRest ? spaceHint : ""),
            std::string(format.name) + " too long");
    }
    record.*format.text = token.substr(0, limit);
    return token.size() > limit;
  }

  const std::string &fileName_;
  Diagnostics &diagnostics_;
};

bool ReadEach(const std::function<const Token *()> &next, const std::string &fileName,
              Diagnostics &diagnostics, const std::function<void(const StoryRecord &)> &take) {
  const Token *token = next();
  if (!token) {
    diagnostics.Error(fileName, 0, "the file holds no record");
    return true;
  }
  RecordReader reader(fileName, diagnostics);
  // Fields the file does not give keep the values of the record before, as in the game.
  StoryRecord record;
  for (int number = 1; token; ++number) {
    record.number = number;
    // Taken before the field loop, which moves `token` on and may overwrite what it points to.
    record.line = token->line;
    record.overlong.reset();
    int field = 0;
    // The step fetches the token after the field just read, so after eleven fields `token` already
    // tells whether another record follows. With 23 tokens the third record has a fieldCount of 1,
    // and its other ten fields still hold the second record's values.
    for (; field < kRecordFieldCount && token; ++field, token = next())
      if (!reader.ReadField(record, field, *token))
        return false;
    record.fieldCount = field;
    if (record.fieldCount < kRecordFieldCount)
      reader.Error(record, "cut short by the end of the file (" +
                               std::to_string(record.fieldCount) + " of 11 fields)");
    take(record);
  }
  return true;
}

} // namespace

const char *FieldName(int field) {
  // The place is not checked, so it must be 0 to 10.
  return kFieldFormats[field].name;
}

bool IsNameKeyword(const std::string &name) {
  return name == "S" || name == "E";
}

ScenarioRecords ReadRecords(const std::vector<Token> &tokens, const std::string &fileName,
                            Diagnostics &diagnostics) {
  ScenarioRecords result;
  size_t at = 0;
  // The tokens are handed out by pointer and never change during the reading, so these pointers
  // stay valid throughout.
  result.inStep =
      ReadEach([&] { return at < tokens.size() ? &tokens[at++] : nullptr; }, fileName, diagnostics,
               [&](const StoryRecord &record) { result.records.push_back(record); });
  return result;
}

bool ReadRecordsInTurn(TokenReader &tokens, const std::string &fileName, Diagnostics &diagnostics,
                       const std::function<void(const StoryRecord &)> &take) {
  return ReadEach([&] { return tokens.Next(); }, fileName, diagnostics, take);
}
