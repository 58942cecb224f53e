// The story checker, with its report and its graph. The input is the first scenario
// file of a story whose other files are all there.
#include <cstdint>
#include <sstream>

#include "checker/story_checker.h"
#include "harness/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const FuzzStory story;
  story.Write("txt/scn01.txt", {reinterpret_cast<const char *>(data), size});
  std::ostringstream out, err;
  RunCheck({story.path(), story.path() + "/graph.svg"}, out, err);
  return 0;
}
