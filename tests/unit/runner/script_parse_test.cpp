/*
 * Checks the parser of the runner's scripts, which turns text into a list of ScriptCommand values
 * that remember their line. Well-formed scripts are compared command by command in string form,
 * and malformed ones must throw a ScriptError with the right line and message. Both tables name
 * their cases after the script text.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/dinput.h"
#include "runner/script.h"
#include "support/case_name.h"
#include "support/quoted_text.h"

namespace {

// ParseScript reads from a stream, so the text is wrapped in one. A ScriptError passes through to
// the caller.
std::vector<ScriptCommand> Parse(const std::string &text) {
  std::istringstream in(text);
  return ParseScript(in);
}

// One command as a short string, so that expectations read like the script.
std::string Describe(const ScriptCommand &c) {
  std::ostringstream out;
  // The casts make op and key print as numbers: op is a scoped enum, and a uint8_t would print as
  // a character.
  out << c.line << ":" << static_cast<int>(c.op) << " n=" << c.number << " y=" << c.y
      << " key=" << int(c.key) << " ok=" << c.ok << " name=" << c.name;
  return out.str();
}

// The defaults stand for the fields a command does not use. Describe prints every field, so the
// parser has to leave the unused ones at these values too.
ScriptCommand Expect(int line, ScriptOp op, uint32_t number = 0, uint32_t y = 0, uint8_t key = 0,
                     bool ok = false, std::string name = "") {
  ScriptCommand c;
  c.op = op;
  c.line = line;
  c.number = number;
  c.y = y;
  c.key = key;
  c.ok = ok;
  c.name = name;
  return c;
}

struct ParseCase {
  const char *script;
  std::vector<ScriptCommand> expected;
  // Googletest finds this by argument lookup and calls it to show the parameter of a failed case.
  friend void PrintTo(const ParseCase &c, std::ostream *out) { *out << QuotedText(c.script); }
};

class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParse, GivesTheCommands) {
  auto commands = Parse(GetParam().script);
  // Comparing lists of strings shows readable commands on a mismatch and also catches a missing or
  // an extra one.
  std::vector<std::string> got, want;
  for (const auto &c : commands)
    got.push_back(Describe(c));
  for (const auto &c : GetParam().expected)
    want.push_back(Describe(c));
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParse,
    ::testing::Values(
        ParseCase{"", {}}, ParseCase{"\n  \n# move 1 2\n   # indented comment\n", {}},
        ParseCase{"move 0 65535\n", {Expect(1, ScriptOp::Move, 0, 65535)}},
        ParseCase{"\n\tclick  \r\nrclick\r\n",
                  {Expect(2, ScriptOp::Click), Expect(3, ScriptOp::RightClick)}},
        ParseCase{"down enter\nup tab\ndown escape\nup kpenter\n",
                  {Expect(1, ScriptOp::KeyDown, 0, 0, DIK_RETURN),
                   Expect(2, ScriptOp::KeyUp, 0, 0, DIK_TAB),
                   Expect(3, ScriptOp::KeyDown, 0, 0, DIK_ESCAPE),
                   Expect(4, ScriptOp::KeyUp, 0, 0, DIK_NUMPADENTER)}},
        ParseCase{"press enter\n",
                  {Expect(1, ScriptOp::KeyDown, 0, 0, DIK_RETURN), Expect(1, ScriptOp::Frames, 1),
                   Expect(1, ScriptOp::KeyUp, 0, 0, DIK_RETURN)}},
        ParseCase{"frames 0\nwait 4294967295\nsettle\ntick 0\nclock 4294967295\n",
                  {Expect(1, ScriptOp::Frames, 0), Expect(2, ScriptOp::Wait, 4294967295u),
                   Expect(3, ScriptOp::Settle), Expect(4, ScriptOp::Tick, 0),
                   Expect(5, ScriptOp::Clock, 4294967295u)}},
        ParseCase{"answer ok\nanswer cancel\nactivate 0\nactivate 1\nclose\nstate\nresources\n",
                  {Expect(1, ScriptOp::Answer, 0, 0, 0, true), Expect(2, ScriptOp::Answer),
                   Expect(3, ScriptOp::Activate, 0), Expect(4, ScriptOp::Activate, 1),
                   Expect(5, ScriptOp::Close), Expect(6, ScriptOp::State),
                   Expect(7, ScriptOp::Resources)}},
        ParseCase{"shot  my shots/a.png \nshotback b.png\n",
                  {Expect(1, ScriptOp::Shot, 0, 0, 0, false, "my shots/a.png"),
                   Expect(2, ScriptOp::ShotBack, 0, 0, 0, false, "b.png")}},
        ParseCase{"fail SetRepeats\nheal ddraw.SetCooperativeLevel\n",
                  {Expect(1, ScriptOp::Fail, 0, 0, 0, false, "SetRepeats"),
                   Expect(2, ScriptOp::Heal, 0, 0, 0, false, "ddraw.SetCooperativeLevel")}}),
    NameBy(&ParseCase::script));

struct MalformedCase {
  const char *script;
  int line;
  const char *message; // a part of it
  friend void PrintTo(const MalformedCase &c, std::ostream *out) {
    *out << QuotedText(c.script) << " at line " << c.line;
  }
};

class ScriptMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ScriptMalformed, NamesTheLine) {
  try {
    Parse(GetParam().script);
    // Reached only when nothing was thrown. Without it a script that parses would pass, since the
    // checks are all in the handler.
    ADD_FAILURE() << "parsed";
  } catch (const ScriptError &error) {
    EXPECT_EQ(error.line(), GetParam().line);
    // Only a part of the message is compared, so its other wording may change freely.
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMalformed,
    ::testing::Values(MalformedCase{"jump 3\n", 1, "unknown command \"jump\""},
                      MalformedCase{"click\n\n# x\nMove 1 2\n", 4, "unknown command \"Move\""},
                      MalformedCase{"move 1\n", 1, "missing argument"},
                      MalformedCase{"move 1 2 3\n", 1, "too many arguments"},
                      MalformedCase{"move -1 2\n", 1, "bad number \"-1\""},
                      MalformedCase{"move 65536 0\n", 1, "bad number \"65536\""},
                      MalformedCase{"frames 4294967296\n", 1, "bad number"},
                      MalformedCase{"frames 1x\n", 1, "bad number \"1x\""},
                      MalformedCase{"wait +5\n", 1, "bad number"},
                      MalformedCase{"tick\n", 1, "missing argument"},
                      MalformedCase{"settle 3\n", 1, "too many arguments"},
                      MalformedCase{"activate 2\n", 1, "bad number \"2\""},
                      MalformedCase{"answer yes\n", 1, "neither ok nor cancel"},
                      MalformedCase{"press space\n", 1, "unknown key \"space\""},
                      MalformedCase{"down\n", 1, "missing argument"},
                      MalformedCase{"shot\n", 1, "missing argument"},
                      MalformedCase{"fail Flip\n", 1, "unknown operation \"Flip\""},
                      MalformedCase{"heal setrepeats\n", 1, "unknown operation"},
                      MalformedCase{"frames 1\nclick now\nbogus\n", 2, "too many arguments"}),
    NameBy(&MalformedCase::script));

} // namespace
