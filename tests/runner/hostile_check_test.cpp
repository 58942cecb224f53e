// `vnplayer --check` on stories made to hurt it: files as large as the game reads,
// millions of faults, control characters where names and texts go. The check ends in
// bounded memory, and what it writes stays readable and well formed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "runner/runner_fixture.h"
#include "support/sjis.h"

namespace {

// Each record 22 bytes: 3 million fill a file of 64 MB, the most the game reads.
std::string Repeated(const std::string &utf8Record, size_t bytes) {
  const std::string record = Sjis(utf8Record);
  std::string file;
  file.reserve(bytes);
  while (file.size() + record.size() <= bytes)
    file += record;
  return file;
}

bool HasRawControls(const std::string &text) {
  for (char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f')
      return true;
  return false;
}

std::string Tail(const std::string &path, size_t bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const auto size = static_cast<size_t>(in.tellg());
  in.seekg(static_cast<std::streamoff>(size - std::min(size, bytes)));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostileCheckTest;

struct HostileCheckCase {
  const char *name;
  std::function<void(HostileCheckTest &)> make;
  int megabytes; // of address space for the check; 0 for no limit
  std::function<void(HostileCheckTest &, const RunResult &)> expect;
  friend void PrintTo(const HostileCheckCase &c, std::ostream *out) { *out << c.name; }
};

class HostileCheckTest : public RunnerTest, public testing::WithParamInterface<HostileCheckCase> {
public:
  using RunnerTest::Record;
  using RunnerTest::story;
  using RunnerTest::work;
  using RunnerTest::WriteStory;
  std::string Graph() const { return work.path() + "/story.svg"; }

  // `vnplayer --check --graph` in a shell that limits the address space and, so that a
  // stall fails instead of waiting, the processor time.
  RunResult CheckLimited(int megabytes) {
    std::string limits = "ulimit -t 300";
    if (megabytes > 0)
      limits += " && ulimit -v " + std::to_string(megabytes * 1024);
    const std::string command = limits + " && exec '" VNPLAYER_BINARY "' --check --graph '" +
                                Graph() + "' '" + story.path() + "' >'" + work.path() +
                                "/out.txt' 2>'" + work.path() + "/err.txt'";
    const int status = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = work.Read("out.txt");
    result.errors = work.Read("err.txt");
    return result;
  }
};

std::vector<HostileCheckCase> Cases() {
  return {
      // A check that kept every record took 6 GB for these.
      {"FourScenarioFilesOf64Megabytes",
       [](HostileCheckTest &t) {
         const std::string file = Repeated("あ S 0 0 0 0 0 E E S 0\n", size_t{64} << 20);
         for (int number = 1; number <= 4; ++number)
           t.story.Write("txt/scn0" + std::to_string(number) + ".txt", file);
       },
       2048,
       [](HostileCheckTest &t, const RunResult &result) {
         EXPECT_EQ(result.status, 0) << result.errors;
         EXPECT_EQ(result.output, "0 errors, 0 warnings\n");
         EXPECT_EQ(Tail(t.Graph(), 7), "</svg>\n");
       }},
      // Every page a block and an arc of the graph.
      {"GraphOf800000Choices",
       [](HostileCheckTest &t) {
         t.story.Write("txt/scn01.txt", Repeated("一＾二 S 0 1 0 0 2 E E S 0\n", 800000 * 27) +
                                            Sjis("おわり S 0 0 0 0 0 E E S 0\n"));
       },
       1024,
       [](HostileCheckTest &t, const RunResult &result) {
         EXPECT_EQ(result.status, 0) << result.errors;
         EXPECT_EQ(result.output, "0 errors, 0 warnings\n");
         EXPECT_EQ(Tail(t.Graph(), 7), "</svg>\n");
       }},
      // An escape sequence that hides what follows it, a bell, a delete.
      {"ControlBytesInNamesAndTexts",
       [](HostileCheckTest &t) {
         t.WriteStory(HostileCheckTest::Record("ab\x7f", "bmp\\\x1b[8m.bmp", "\x01\x07") +
                      HostileCheckTest::Record("二\x1b]0;title\x07", "S"));
       },
       0,
       [](HostileCheckTest &, const RunResult &result) {
         EXPECT_EQ(result.status, 1);
         EXPECT_FALSE(HasRawControls(result.output)) << result.output;
         EXPECT_EQ(result.output,
                   "txt\\scn01.txt:1: warning: record 1: text has single-byte characters "
                   "\"ab\\x7f\"; the layout shifts by one byte after them\n"
                   "txt\\scn01.txt:1: error: record 1: background \"bmp\\\\x1b[8m.bmp\" not "
                   "found\n"
                   "txt\\scn01.txt:1: error: record 1: character \"\\x01\\x07\" not found\n"
                   "txt\\scn01.txt:2: warning: record 2: text has single-byte characters "
                   "\"\\x1b]0;title\\x07\"; two of them share one glyph cell\n"
                   "2 errors, 2 warnings\n");
       }},
      {"ControlBytesInCaptions",
       [](HostileCheckTest &t) {
         t.WriteStory(HostileCheckTest::Record("\x01\x02\x08\x0e\x1b\x1f\x7f", "bmp\\bg1.bmp"));
       },
       0,
       [](HostileCheckTest &t, const RunResult &result) {
         EXPECT_EQ(result.status, 0) << result.output;
         const std::string svg = t.work.Read("story.svg");
         EXPECT_FALSE(HasRawControls(svg));
         EXPECT_NE(svg.find(">\\x01\\x02\\x08\\x0e\\x1b\\x1f\\x7f<"), std::string::npos);
         const std::string parse = "python3 -c 'import sys, xml.etree.ElementTree as tree; "
                                   "tree.parse(sys.argv[1])' '" +
                                   t.Graph() + "'";
         EXPECT_EQ(std::system(parse.c_str()), 0);
       }},
  };
}

TEST_P(HostileCheckTest, EndsInBoundedMemoryAndWritesNothingRaw) {
#if defined(__SANITIZE_ADDRESS__)
  if (GetParam().megabytes > 0)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  GetParam().make(*this);
  GetParam().expect(*this, CheckLimited(GetParam().megabytes));
}

INSTANTIATE_TEST_SUITE_P(Stories, HostileCheckTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCheckCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
