/*
 * Breaks a small story in one way per table row and compares what the checker reports with the
 * exact lines expected. The test builds a fresh story on disk, lets the row's function change its
 * files, then runs the checker and formats its diagnostics. Nothing but the directory carries the
 * change from one step to the next, so it must be made after the story is written and before the
 * check. The lists are compared whole: a report that is extra, missing, reworded or out of order
 * fails the row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "unit/checker/story.h"

namespace {

using Lines = std::vector<std::string>;

struct StoryCase {
  // Also the source of the test's name, where punctuation and spaces turn into underscores; two
  // rows must therefore differ in more than those.
  const char *name;
  // Takes the story as const because its helpers change files on disk and not the object.
  std::function<void(const CheckerStory &)> breakStory;
  // In the order the checker gives them; an empty list means that the changed story must still
  // check clean.
  Lines expected;
  // Makes a failing row print its name; googletest would otherwise fall back to dumping the bytes
  // of the struct.
  friend void PrintTo(const StoryCase &c, std::ostream *out) { *out << c.name; }
};

// A first record spread over three lines, so that the second starts on line 4.
std::string SpreadRecord() {
  return "ページ bmp\\room.bmp\n0 0 0 0 0\nS E S 0\n";
}

// Rows without a comment of their own follow one pattern: take away or spoil one file, or rewrite
// one scenario, and leave the rest of the story sound so that no other report mixes in.
const StoryCase storyCases[] = {
    {"clean", [](const CheckerStory &) {}, {}},
    {"three-way choice with branches of two pages",
     [](const CheckerStory &s) {
       // Answers 1, 2 and 3 skip 0, 2 and 4 records, which leads to records 2, 4 and 6. Record 3
       // then skips 4 and record 5 skips 2, so both land on record 8 (3 + 1 + 4 and 5 + 1 + 2),
       // where record 7 arrives by itself. All eight records are reached and no skip passes the
       // end.
       s.Scenario(1, CheckerRecord("北へ＾南へ＊西へ", "bmp\\room.bmp", {0, 2, 4}, 3) +
                         CheckerRecord("北", "S") + CheckerRecord("北の先", "S", {4, 0, 0}) +
                         CheckerRecord("南", "S") + CheckerRecord("南の先", "S", {0, 2, 0}) +
                         CheckerRecord("西", "S") + CheckerRecord("西の先", "S") +
                         CheckerRecord("合流", "S"));
     },
     {}},
    {"missing fixed picture",
     [](const CheckerStory &s) { s.Remove("bmp/black3.bmp"); },
     {"bmp\\black3.bmp: error: fixed picture not found"}},
    {"fixed picture that does not decode",
     [](const CheckerStory &s) { s.dir.Write("bmp/bar.bmp", "BM not really"); },
     {"bmp\\bar.bmp: error: fixed picture does not decode as a bitmap"}},
    {"missing flash picture",
     [](const CheckerStory &s) { s.Remove("bmp/白３.bmp"); },
     {"bmp\\白３.bmp: error: flash picture not found"}},
    {"fixed files found only when case is ignored",
     [](const CheckerStory &s) {
       // Needs a file system that tells case apart; on one that doesn't, the old spellings would
       // still open and no warning would be due.
       std::filesystem::rename(s.dir.path() + "/bmp/MW.bmp", s.dir.path() + "/bmp/mw.bmp");
       std::filesystem::rename(s.dir.path() + "/txt/scn02.txt", s.dir.path() + "/txt/SCN02.TXT");
     },
     {"bmp\\MW.bmp: warning: fixed picture matches \"bmp\\mw.bmp\" only when case is ignored",
      "txt\\scn02.txt: warning: scenario file matches \"txt\\SCN02.TXT\" only when case is "
      "ignored"}},
    // 白３ as unzip leaves it (raw CP932) and as an unpacker reading code page 437 does.
    {"names an unpacker left mangled",
     [](const CheckerStory &s) {
       // The bytes 94 92 are 白 in CP932 and 82 52 are ３, the last byte being the letter R. They
       // aren't valid UTF-8, which is why the expected command quotes them in the $'...' form.
       std::filesystem::rename(s.dir.path() + "/bmp/白３.bmp",
                               s.dir.path() + "/bmp/\x94\x92\x82R.bmp");
       // UTF-8 for öÆ, the characters that code page 437 has at 94 and 92, the two bytes of 白 in
       // CP932.
       s.Picture("bmp/\xC3\xB6\xC3\x86.bmp");
       // Asks for 白.bmp, which exists only under the mangled name written above. The first warning
       // concerns a flash picture and has no line; this one belongs to the record that names the
       // file.
       s.Scenario(2, CheckerRecord("一", "bmp\\白.bmp"));
     },
     {"bmp\\白３.bmp: warning: flash picture is found as $'bmp/\\x94\\x92\\x82R.bmp', a name an "
      "unpacker left mangled; mend it with: mv $'bmp/\\x94\\x92\\x82R.bmp' 'bmp/白３.bmp'",
      "txt\\scn02.txt:1: warning: record 1: background \"bmp\\白.bmp\" is found as "
      "'bmp/öÆ.bmp', a name an unpacker left mangled; mend it with: mv 'bmp/öÆ.bmp' "
      "'bmp/白.bmp'"}},
    {"a name spelt two ways in its folder",
     [](const CheckerStory &s) { s.Picture("bmp/ROOM.BMP"); },
     {"txt\\scn01.txt:1: warning: record 1: background \"bmp\\room.bmp\" is spelt more ways "
      "than one in its folder; the player passes over 'bmp/ROOM.BMP'"}},
    {"missing title music",
     [](const CheckerStory &s) { s.Remove("midi/title.mid"); },
     {"midi\\title.mid: warning: title music not found; the title is silent"}},
    {"missing scenario file",
     [](const CheckerStory &s) { s.Remove("txt/scn03.txt"); },
     {"txt\\scn03.txt: error: scenario file not found"}},
    // Files the game refuses to read: said as the player meets them.
    {"sparse scenario file of a terabyte",
     [](const CheckerStory &s) {
       // Growing the file this way sets its length without writing data, so it takes up little
       // disk where sparse files are supported. The shift starts from uintmax_t because 40 places
       // would overflow an int.
       std::filesystem::resize_file(s.dir.path() + "/txt/scn02.txt", uintmax_t{1} << 40);
     },
     {"txt\\scn02.txt: error: scenario file is too large"}},
    {"sparse background of a terabyte",
     [](const CheckerStory &s) {
       // No fixed picture this time, so the report falls on record 1 of scenario 1, the record
       // that uses it as its background.
       std::filesystem::resize_file(s.dir.path() + "/bmp/room.bmp", uintmax_t{1} << 40);
     },
     {"txt\\scn01.txt:1: error: record 1: background \"bmp\\room.bmp\" is too large"}},
    {"fixed picture linked outside the story",
     [](const CheckerStory &s) {
       // Static so that the directory outlives this function: the check runs after it returns and
       // must still find the link's target there.
       static const TempDir outside;
       // A bitmap that decodes, so that its place outside the story is the only thing wrong with
       // it.
       outside.Write("bar.bmp", EncodeBmp24(4, 3, [](int, int) { return 0x336699u; }));
       // The link can't be created while a file of that name exists, so the sound picture goes
       // first.
       s.Remove("bmp/bar.bmp");
       std::filesystem::create_symlink(outside.path() + "/bar.bmp", s.dir.path() + "/bmp/bar.bmp");
     },
     {"bmp\\bar.bmp: error: fixed picture lies outside the story (a symbolic link)"}},
    {"missing background, on the line its record starts",
     [](const CheckerStory &s) {
       s.Scenario(1, SpreadRecord() + CheckerRecord("次", "bmp\\room2.bmp"));
     },
     {"txt\\scn01.txt:4: error: record 2: background \"bmp\\room2.bmp\" not found"}},
    {"character that does not decode",
     [](const CheckerStory &s) {
       // The file exists but its content is no bitmap, which sets this apart from a missing
       // character picture.
       s.dir.Write("bmp/bad.bmp", "not a picture");
       s.Scenario(2, CheckerRecord("顔", "S", {0, 0, 0}, 0, "bmp\\bad.bmp"));
     },
     {"txt\\scn02.txt:1: error: record 1: character \"bmp\\bad.bmp\" does not decode as a "
      "bitmap"}},
    {"missing music and music that is not MIDI",
     [](const CheckerStory &s) {
       // Begins with the tag of a MIDI file header but lacks the rest, so looking at the first
       // four bytes alone would let it pass.
       s.dir.Write("midi/bad.mid", "MThd but nothing after");
       // Each record fills one line, so record and line numbers agree. The third names a song that
       // exists and must add no report.
       s.Scenario(2, CheckerRecord("曲", "S", {0, 0, 0}, 0, "S", "midi\\gone.mid") +
                         CheckerRecord("曲", "S", {0, 0, 0}, 0, "S", "midi\\bad.mid") +
                         CheckerRecord("曲", "S", {0, 0, 0}, 0, "S", "midi\\song.mid"));
     },
     {"txt\\scn02.txt:1: error: record 1: music \"midi\\gone.mid\" not found",
      "txt\\scn02.txt:2: error: record 2: music \"midi\\bad.mid\" is not a standard MIDI file"}},
    {"number that is not a decimal integer stops the file",
     [](const CheckerStory &s) {
       // The second record is written by hand, as CheckerRecord takes only an int for the choice
       // count. The third names a picture that doesn't exist; its absence from the expected list
       // proves that checking stopped at the bad number.
       s.Scenario(1, CheckerRecord("一", "bmp\\room.bmp") + "二 S 0 0 0 0 1x S E S 0\n" +
                         CheckerRecord("三", "bmp\\gone.bmp"));
     },
     {"txt\\scn01.txt:2: error: record 2: choice count \"1x\" is not a decimal integer; the "
      "game reads the rest of the file out of step, so it is not checked further"}},
    {"record cut short",
     [](const CheckerStory &s) { s.Scenario(4, CheckerRecord("一") + "二 S 0 0 0\n0 0\n"); },
     {"txt\\scn04.txt:2: error: record 2: cut short by the end of the file (7 of 11 fields)"}},
    {"empty scenario files, also one emptied by an end-of-file byte",
     [](const CheckerStory &s) {
       // Only whitespace, so there isn't a single field to read. The other file does hold a good
       // record, but it comes after the end-of-file byte and so doesn't count.
       s.Scenario(2, " \r\n\t\n");
       // Appended, not "\x1A" + ...: GCC 12 warns of a false overlap on that.
       s.dir.Write("txt/scn03.txt", std::string("\x1A").append(Sjis(CheckerRecord("後"))));
     },
     {"txt\\scn02.txt: error: the file holds no record",
      "txt\\scn03.txt: error: the file holds no record"}},
    {"tokens longer than their fields",
     [](const CheckerStory &s) {
       // Both tokens are one byte too long: 65000 against 64999, and 4 + 36 = 40 against 39. The
       // overlong text is still checked for its layout, and the warning quotes just its first 16
       // characters. The overlong background is reported for its length and not also as missing.
       s.Scenario(2, CheckerRecord(std::string(65000, 'a')) +
                         CheckerRecord("名", "bmp\\" + std::string(36, 'r')));
     },
     {"txt\\scn02.txt:1: error: record 1: text is 65000 bytes, longer than its field (64999)",
      "txt\\scn02.txt:1: warning: record 1: text has single-byte characters \"" +
          std::string(16, 'a') + "…\"; the layout shifts by one byte after them",
      "txt\\scn02.txt:1: warning: record 1: text runs to 1355 lines, below the message window "
      "(5 lines fit)",
      "txt\\scn02.txt:2: error: record 2: background \"bmp\\" + std::string(36, 'r') +
          "\" is 40 bytes, longer than its field (39)"}},
    {"choice page with a choice count it cannot be answered by",
     [](const CheckerStory &s) {
       // The ＾ makes this a choice page. Its two lines of answers don't match the count of 4
       // either, but only the count itself is reported.
       s.Scenario(2, CheckerRecord("はい＾いいえ", "S", {0, 0, 0}, 4));
     },
     {"txt\\scn02.txt:1: error: record 1: choice page with choice count 4: only 2 or 3 answers "
      "can be taken, so the player is stuck here"}},
    {"negative branch count",
     [](const CheckerStory &s) {
       // Counts are numbered from 1, so the middle one is branch count 2. Record 2 isn't reported
       // as unreachable on top of the error.
       s.Scenario(2, CheckerRecord("一", "S", {0, -1, 0}) + CheckerRecord("二"));
     },
     {"txt\\scn02.txt:1: error: record 1: branch count 2 is negative (-1)"}},
    {"branch counts that skip past the end of the file",
     [](const CheckerStory &s) {
       // Without ＾ the three counts are added up: 1 + 0 + 1 skips 2 records where only one
       // follows. That one is jumped over, which gives the second report.
       s.Scenario(2, CheckerRecord("一", "S", {1, 0, 1}) + CheckerRecord("二"));
       // On a choice page each answer has its own count instead. Answer 2 skips 3 and overshoots,
       // but answer 1 skips none and shows record 2, so there is no report of a hidden record.
       s.Scenario(3, CheckerRecord("はい＾いいえ", "S", {0, 3, 0}, 2) + CheckerRecord("二"));
     },
     {"txt\\scn02.txt:1: error: record 1: its branch counts skip 2 records, past the end of the "
      "file: 1 record follows it",
      "txt\\scn02.txt:2: warning: record 2 is never shown: every branch that leads to it skips it",
      "txt\\scn03.txt:1: error: record 1: answer 2 skips 3 records, past the end of the file: 1 "
      "record follows it"}},
    {"names with whitespace, absolute or climbing",
     [](const CheckerStory &s) {
       // The space in the first name is the full-width one, which doesn't end a field, so the
       // record stays in step and the name arrives whole. The files that the other three seem to
       // mean do exist in the story; it is the form of each name that is refused.
       s.Scenario(2, CheckerRecord("一", "bmp\\部屋　二.bmp") +
                         CheckerRecord("二", "\\bmp\\room.bmp") +
                         CheckerRecord("三", "S", {0, 0, 0}, 0, "C:\\bmp\\girl.bmp") +
                         CheckerRecord("四", "S", {0, 0, 0}, 0, "S", "..\\midi\\song.mid"));
     },
     {"txt\\scn02.txt:1: error: record 1: background \"bmp\\部屋　二.bmp\" has whitespace in it",
      "txt\\scn02.txt:2: error: record 2: background \"\\bmp\\room.bmp\" is an absolute path; "
      "names are relative to the story's directory",
      "txt\\scn02.txt:3: error: record 3: character \"C:\\bmp\\girl.bmp\" is an absolute path; "
      "names are relative to the story's directory",
      "txt\\scn02.txt:4: error: record 4: music \"..\\midi\\song.mid\" climbs out of the story's "
      "directory"}},
    {"name that is not Shift-JIS",
     [](const CheckerStory &s) {
       // Written as raw bytes, since Sjis couldn't produce this. 81 opens a two-byte character but
       // a full stop can't be its second byte, so the report shows U+FFFD for the lone byte and
       // keeps the \".bmp\" after it.
       s.dir.Write("txt/scn02.txt", Sjis("一") + " S 0 0 0 0 0 bmp\\\x81.bmp E S 0\n");
     },
     {"txt\\scn02.txt:1: error: record 1: character \"bmp\\\uFFFD.bmp\" is not valid "
      "Shift-JIS"}},
    {"name that matches only when case is ignored",
     [](const CheckerStory &s) { s.Scenario(2, CheckerRecord("一", "BMP\\Room.BMP")); },
     {"txt\\scn02.txt:1: warning: record 1: background \"BMP\\Room.BMP\" matches "
      "\"bmp\\room.bmp\" only when case is ignored"}},
    {"single-byte characters in a text",
     [](const CheckerStory &s) {
       // An even run fills whole two-byte cells, so \"ab\" shares one and what follows stays in
       // place; the three bytes of \"abc\" leave the rest one byte off. Half-width katakana take
       // one byte each in Shift-JIS and count the same way.
       s.Scenario(2, CheckerRecord("ＡＢab") + CheckerRecord("ＡＢabcＤ") + CheckerRecord("ｱｲｳ"));
     },
     {"txt\\scn02.txt:1: warning: record 1: text has single-byte characters \"ab\"; two of them "
      "share one glyph cell",
      "txt\\scn02.txt:2: warning: record 2: text has single-byte characters \"abc\"; the layout "
      "shifts by one byte after them",
      "txt\\scn02.txt:3: warning: record 3: text has single-byte characters \"ｱｲｳ\"; the layout "
      "shifts by one byte after them"}},
    {"text that runs below the message window",
     [](const CheckerStory &s) {
       // Each ＊ ends a line. The first text ends with one after its fifth line, which must not
       // count as a sixth, so only the second text is reported.
       s.Scenario(2,
                  CheckerRecord("一＊二＊三＊四＊五＊") + CheckerRecord("一＊二＊三＊四＊五＊六"));
     },
     {"txt\\scn02.txt:2: warning: record 2: text runs to 6 lines, below the message window (5 "
      "lines fit)"}},
    {"choice pages with more and fewer answers' lines than their choice count",
     [](const CheckerStory &s) {
       // ＾ ends a line as well as marking the page. The first text thus shows 3 lines for 2
       // answers and the second 1 line for 2. The third has the right number of lines, but its
       // first is empty, and that is where answer 1 would be.
       s.Scenario(2, CheckerRecord("はい＾いいえ＊たぶん", "S", {0, 0, 0}, 2) +
                         CheckerRecord("はい＾", "S", {0, 0, 0}, 2) +
                         CheckerRecord("＾はい＊いいえ", "S", {0, 0, 0}, 3));
     },
     {"txt\\scn02.txt:1: warning: record 1: choice page shows 3 lines of answers for a choice "
      "count of 2",
      "txt\\scn02.txt:2: warning: record 2: choice page shows 1 line of answers for a choice "
      "count of 2",
      "txt\\scn02.txt:3: warning: record 3: choice page has no text on line 1, where answer 1 "
      "is taken"}},
    {"scenario files saved as UTF-8, one with a byte-order mark; checked as they would read",
     [](const CheckerStory &s) {
       // Goes through dir.Write because Scenario would convert the text to Shift-JIS. The encoding
       // error doesn't end the check: the missing picture in record 2 is still reported.
       s.dir.Write("txt/scn02.txt", CheckerRecord("夏の終わりに、ひなたと約束した。") +
                                        CheckerRecord("一", "bmp\\gone.bmp"));
       // The byte-order mark makes this an error although the text is short. Without a mark, 花火 in
       // the next row gets only a warning: its bytes E8 8A B1 E7 81 AB also read as Shift-JIS,
       // with B1 and AB as the half-width ｱ and ｫ quoted there.
       s.dir.Write("txt/scn03.txt", "\xEF\xBB\xBF" + CheckerRecord("ページ"));
     },
     {"txt\\scn02.txt: error: scenario file is UTF-8, but the game reads Shift-JIS (CP932) and "
      "would show no legible text; convert it with: iconv -f UTF-8 -t CP932",
      "txt\\scn02.txt:2: error: record 2: background \"bmp\\gone.bmp\" not found",
      "txt\\scn03.txt: error: scenario file is UTF-8, but the game reads Shift-JIS (CP932) and "
      "would show no legible text; convert it with: iconv -f UTF-8 -t CP932"}},
    {"a short UTF-8 text that reads as Shift-JIS too",
     [](const CheckerStory &s) { s.dir.Write("txt/scn02.txt", CheckerRecord("花火")); },
     {"txt\\scn02.txt: warning: scenario file reads as UTF-8 as well as Shift-JIS; if it was "
      "saved as UTF-8, convert it with: iconv -f UTF-8 -t CP932",
      "txt\\scn02.txt:1: warning: record 1: text has single-byte characters \"ｱｫ\"; the layout "
      "shifts by one byte after them"}},
    {"a half-width space inside a text",
     [](const CheckerStory &s) {
       // The space moves each later token one field on: \"まして\" becomes the background and the
       // \"S\" meant for it lands in branch count 1.
       s.Scenario(2, CheckerRecord("はじめ まして"));
       // Here the second half is 21 characters, 42 bytes, and already fails as a background. The
       // hint about the space goes with the first error of the record and isn't repeated on the
       // next.
       s.Scenario(3, CheckerRecord("それは ずっと昔、まだ海辺の町に住んでいた頃のこと"));
     },
     {"txt\\scn02.txt:1: error: record 1: branch count 1 \"S\" is not a decimal integer; the "
      "game reads the rest of the file out of step, so it is not checked further; a half-width "
      "space ends a field, so the text before it may have ended early: inside a text use the "
      "full-width space \"　\"",
      "txt\\scn03.txt:1: error: record 1: background "
      "\"ずっと昔、まだ海辺の町に住んでいた頃のこと\" "
      "is 42 bytes, longer than its field (39); a half-width space ends a field, so the text "
      "before it may have ended early: inside a text use the full-width space \"　\"",
      "txt\\scn03.txt:1: error: record 1: branch count 1 \"S\" is not a decimal integer; the "
      "game reads the rest of the file out of step, so it is not checked further"}},
    {"records that no path reaches, as ranges",
     [](const CheckerStory &s) {
       // Record 1 skips 3 and goes to record 5, so 2 to 4 are reported as one range. Record 5
       // leads to 6 or 7, and 6 runs on into 7. Record 7 skips 1 and goes to 9, which leaves 8 as
       // a range of one, worded in the singular.
       s.Scenario(2, CheckerRecord("一", "S", {0, 3, 0}) + CheckerRecord("二") +
                         CheckerRecord("三") + CheckerRecord("四") +
                         CheckerRecord("はい＾いいえ", "S", {0, 1, 0}, 2) + CheckerRecord("六") +
                         CheckerRecord("七", "S", {1, 0, 0}) + CheckerRecord("八") +
                         CheckerRecord("九"));
     },
     {"txt\\scn02.txt:2: warning: records 2 to 4 are never shown: every branch that leads to "
      "them skips them",
      "txt\\scn02.txt:8: warning: record 8 is never shown: every branch that leads to it skips "
      "it"}},
};

// Holds nothing: the story is built in the test body, so no row sees the changes of another.
class CheckerStoryTest : public ::testing::TestWithParam<StoryCase> {};

TEST_P(CheckerStoryTest, ReportsWhatIsWrongWhereItIs) {
  CheckerStory story;
  GetParam().breakStory(story);
  EXPECT_EQ(story.Check(), GetParam().expected);
}

// googletest accepts only letters, digits and underscores in these names and needs them to be
// unique, so \"three-way choice\" becomes \"three_way_choice\".
INSTANTIATE_TEST_SUITE_P(Broken, CheckerStoryTest, ::testing::ValuesIn(storyCases),
                         [](const auto &info) {
                           std::string name;
                           // The cast matters where char is signed: isalnum is undefined for
                           // negative values other than EOF.
                           for (char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

} // namespace
