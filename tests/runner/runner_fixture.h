// Runs the vnplayer binary's scripted runner on a small story written by the test.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/json_object.h"
#include "support/temp_dir.h"

struct RunResult {
  int status = -1;
  std::string output;            // standard output
  std::string errors;            // standard error
  std::vector<JsonObject> lines; // of the output, for the runner

  std::vector<std::string> EventNames() const;
  // The lines of one event, in order.
  std::vector<JsonObject> Events(const std::string &event) const;
  // The only line of `event`; fails the test when there is not exactly one.
  JsonObject Only(const std::string &event) const;
};

// Title menu positions, the centres of items 1 (new game) and 4 (leave).
constexpr int kStartItemX = 400, kStartItemY = 378;
constexpr int kLeaveItemX = 400, kLeaveItemY = 531;

class RunnerTest : public ::testing::Test {
protected:
  RunnerTest();

  // The story: the fixed pictures, one background, the title music, four scenario files.
  // The first file holds `firstFile`'s records (UTF-8 text, converted to Shift-JIS).
  void WriteStory(const std::string &firstFile);
  static std::string Record(const std::string &text, const std::string &background,
                            const std::string &character = "E", const std::string &music = "S");

  // `vnplayer --headless OPTIONS --script FILE STORY`, started in the work directory.
  RunResult Run(const std::string &script, const std::vector<std::string> &options = {});
  // `vnplayer ARGUMENTS`, started in the work directory; the output is not read as JSON.
  RunResult Launch(std::vector<std::string> arguments);

  TempDir story;
  TempDir work;
  // When more than 0: a run still going after that many seconds is killed (SIGALRM),
  // so that a test of a hang fails instead of waiting for good.
  unsigned killAfterSeconds = 0;
};
