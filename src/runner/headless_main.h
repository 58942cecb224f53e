// The scripted runner's command: the whole program on the headless host.
#pragma once

#include <string>
#include <vector>

struct HeadlessOptions {
  std::vector<std::string> faults; // failing from before start-up
  bool logOpens = false;
  std::string scriptFile;
  std::string gameDirectory;
};

// Returns the exit status: the program's exit code, 2 for a malformed script, 3 after an
// abort.
int RunHeadless(const HeadlessOptions &options);
