/*
 * Finds out whether a dropped path is a story by entering it in a forked child, which leaves this
 * process in its own game directory. The child's standard error comes back through a pipe, and its
 * first line becomes the reason for a refusal; an empty reason means the story opened. PlayAgainOn
 * then replaces this process with a new run on the path, and returns only when that fails.
 */
#include "app/story_drop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/story_entry.h"
#include "reader/game_snapshot.h"

namespace {

// A story on a disk that does not answer is given up after this.
constexpr int kLongestLookMs = 5000;
constexpr size_t kLongestSaid = 4096;
constexpr std::string_view kPrefix = "vnplayer: ";

// What the child wrote until it ended or the time ran out; false when it ran out.
bool ReadUntilEnd(int descriptor, std::string &said) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestLookMs);
  char buffer[512];
  for (;;) {
    // Worked out anew each turn from one fixed end, so neither a signal nor a trickle of output
    // extends the wait. Held at 0 or more below, since a negative timeout makes poll wait forever.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd polled{descriptor, POLLIN, 0};
    const int ready = poll(&polled, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return false;
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return true;
    // Past the limit the output is still read but dropped, so the child cannot block on a full
    // pipe. The check comes before the append, so 4095 bytes can grow to 4607.
    if (said.size() < kLongestSaid)
      said.append(buffer, static_cast<size_t>(count));
  }
}

// The child's first line, without the prefix every line of ours has.
std::string FirstLine(std::string said) {
  // Without a newline the whole text is kept. "vnplayer: no story" gives "no story".
  said = said.substr(0, said.find('\n'));
  if (said.compare(0, kPrefix.size(), kPrefix) == 0)
    said.erase(0, kPrefix.size());
  return said;
}

int Wait(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

} // namespace

StoryDrop AnswerDrop(const std::string &path) {
  return {WhyNotAStory(path), TakeGameView().inGame};
}

std::string WhyNotAStory(const std::string &path) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
    return path + " cannot be looked at (" + std::strerror(errno) + ")";
  // Text still buffered would be copied by fork and could come out of the child as its own.
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    // The child only enters the story and ends: what it would say goes to the parent.
    dup2(ends[1], STDERR_FILENO);
    // _exit skips the exit handlers and stream flushing, which belong to the parent's state.
    _exit(EnterStory(path) ? 0 : 2);
  }
  // While the parent held this end, the read would never see the end of the pipe, and every look
  // would run to the time limit.
  close(ends[1]);
  if (child < 0) {
    close(ends[0]);
    return path + " cannot be looked at (" + std::strerror(errno) + ")";
  }
  std::string said;
  const bool ended = ReadUntilEnd(ends[0], said);
  close(ends[0]);
  // Killed before the wait, which has no time limit of its own.
  if (!ended)
    kill(child, SIGKILL);
  const int status = Wait(child);
  if (!ended)
    return path + " did not answer within 5 s";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return "";
  const std::string why = FirstLine(said);
  return why.empty() ? path + " cannot be opened as a story" : why;
}

// Only what was given is passed on; the rest comes from the new run's settings. Window mode and
// volume 40 give --window --volume 40 and the path.
std::vector<std::string> ArgumentsFor(const CommandLine &line, const std::string &path) {
  std::vector<std::string> arguments;
  if (line.fullScreen)
    arguments.emplace_back(*line.fullScreen ? "--fullscreen" : "--window");
  if (line.volume) {
    arguments.emplace_back("--volume");
    arguments.push_back(std::to_string(*line.volume));
  }
  if (line.soundFont) {
    arguments.emplace_back("--soundfont");
    arguments.push_back(*line.soundFont);
  }
  if (line.faithful)
    arguments.emplace_back("--faithful");
  arguments.push_back(path);
  return arguments;
}

std::string PlayAgainOn(const CommandLine &line, const std::string &path) {
  std::vector<std::string> arguments = ArgumentsFor(line, path);
  arguments.insert(arguments.begin(), "vnplayer");
  std::vector<char *> argv;
  // The pointers lead into `arguments`, which must not change from here to execv.
  for (std::string &argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::cout.flush();
  // A successful execv discards whatever is still buffered.
  std::fflush(nullptr);
  execv("/proc/self/exe", argv.data());
  return "cannot start again on " + path + " (" + std::strerror(errno) + ")";
}
