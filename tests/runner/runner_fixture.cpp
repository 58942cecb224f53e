/*
 * Runs the player binary as a child process on a story written to disk, and turns its output into
 * lines a test can query. The constructor writes a default story; Run stores the script, builds
 * the arguments, has Launch start the child and wait for it, then parses each output line as JSON.
 * Launch alone leaves the parsed lines empty and gives just the status and the raw texts.
 */
#include "runner/runner_fixture.h"

#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/bmp_writer.h"
#include "support/sjis.h"

namespace {

// One note, then the end of the track: the smallest piece worth playing.
std::string TinyMidi() {
  const unsigned char bytes[] = {'M', 'T', 'h',  'd',  0,   0,   0,    6,    0,    0,   0,    1,
                                 0,   96,  'M',  'T',  'r', 'k', 0,    0,    0,    12,  0x00, 0x90,
                                 60,  100, 0x60, 0x80, 60,  0,   0x00, 0xFF, 0x2F, 0x00};
  // The length is passed explicitly because the bytes contain zeros, which would end a C string
  // early.
  return std::string(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

void WritePicture(const TempDir &dir, const std::string &relative, int width, int height,
                  uint32_t rgb, bool blackTopLeft = false) {
  dir.Write(relative, EncodeBmp24(width, height, [&](int x, int y) {
              return blackTopLeft && x == 0 && y == 0 ? 0u : rgb;
            }));
}

} // namespace

std::vector<std::string> RunResult::EventNames() const {
  std::vector<std::string> names;
  for (const auto &line : lines)
    names.push_back(line.Str("event"));
  return names;
}

std::vector<JsonObject> RunResult::Events(const std::string &event) const {
  std::vector<JsonObject> found;
  for (const auto &line : lines)
    if (line.Str("event") == event)
      found.push_back(line);
  return found;
}

JsonObject RunResult::Only(const std::string &event) const {
  auto found = Events(event);
  if (found.size() != 1) {
    // Marks the test as failed but lets it go on; reading a member of the empty object then
    // throws.
    ADD_FAILURE() << found.size() << " lines of " << event;
    return JsonObject("{}");
  }
  return found.front();
}

RunnerTest::RunnerTest() {
  WriteStory(Record("はじめのページ", "bmp\\bg1.bmp") + Record("二ページ目", "S"));
}

void RunnerTest::WriteStory(const std::string &firstFile) {
  WritePicture(story, "bmp/MW.bmp", 700, 150, 0x00FF00, true);
  WritePicture(story, "bmp/title.bmp", 800, 600, 0x0000FF);
  WritePicture(story, "bmp/bar.bmp", 570, 25, 0xFFFF00, true);
  WritePicture(story, "bmp/black.bmp", 800, 600, 0x000000);
  WritePicture(story, "bmp/titlemsg.bmp", 444, 17, 0xFF00FF, true);
  WritePicture(story, "bmp/white1.bmp", 800, 600, 0xFFFFFF, true);
  WritePicture(story, "bmp/white2.bmp", 800, 600, 0xC0C0C0, true);
  WritePicture(story, "bmp/black2.bmp", 8, 8, 0x000000, true);
  WritePicture(story, "bmp/black3.bmp", 8, 8, 0x000000, true);
  WritePicture(story, "bmp/白３.bmp", 800, 600, 0x808080);
  WritePicture(story, "bmp/bg1.bmp", 800, 600, 0xFF0000);
  story.Write("midi/title.mid", TinyMidi());
  story.Write("save/.keep", "");
  story.Write("txt/scn01.txt", Sjis(firstFile));
  for (int file = 2; file <= 4; ++file)
    story.Write("txt/scn0" + std::to_string(file) + ".txt", Sjis(Record("次のファイル", "S")));
}

std::string RunnerTest::Record(const std::string &text, const std::string &background,
                               const std::string &character, const std::string &music) {
  // The newline closes the record, so a file is built by adding records together, as the
  // constructor does.
  return text + " " + background + " 0 0 0 0 0 " + character + " E " + music + " 0\n";
}

RunResult RunnerTest::Run(const std::string &script, const std::vector<std::string> &options) {
  work.Write("script.txt", script);
  std::vector<std::string> arguments = {"--headless"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  // The script's relative name works because the child changes into the work directory before it
  // starts the program.
  arguments.insert(arguments.end(), {"--script", "script.txt", story.path()});
  RunResult result = Launch(arguments);
  std::istringstream lines(result.output);
  // A line that is not a flat JSON object throws out of Run here.
  for (std::string line; std::getline(lines, line);)
    result.lines.emplace_back(line);
  return result;
}

RunResult RunnerTest::Launch(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VNPLAYER_BINARY);
  std::vector<char *> argv;
  // The pointers refer to the strings in arguments, so that vector must not change from here until
  // execv.
  for (auto &argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string out = work.path() + "/out.txt", err = work.path() + "/err.txt";

  pid_t child = fork();
  if (child == 0) {
    int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(work.path().c_str()) != 0 || outFile < 0 || errFile < 0)
      _exit(127);
    dup2(outFile, 1);
    dup2(errFile, 2);
    // The alarm survives execv, so a program that hangs is killed by SIGALRM instead of blocking
    // waitpid for ever.
    alarm(killAfterSeconds);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output that the
    // child copied from the test process.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);

  RunResult result;
  // A signal is reported the way a shell does it: SIGALRM, 14, gives 142.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.errors = work.Read("err.txt");
  result.output = work.Read("out.txt");
  return result;
}
