// The scripted runner's script parser.
#include <cstdint>
#include <sstream>
#include <string>

#include "runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
  // A ScriptError is the parser's ordinary refusal of bad input; other exceptions escape and end
  // the run.
  try {
    ParseScript(in);
  } catch (const ScriptError &) {
  }
  return 0;
}
