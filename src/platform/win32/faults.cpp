/*
 * Keeps one process-wide set of operation names that are to fail; SetFault and ClearFaults change
 * it, and FaultActive tells a caller whether its operation is among them.
 */
#include "platform/faults.h"

#include <algorithm>
#include <set>

namespace {
// The std::less<> comparator lets FaultActive search by string_view without building a
// std::string.
std::set<std::string, std::less<>> &Failing() {
  static std::set<std::string, std::less<>> failing;
  return failing;
}
} // namespace

bool FaultActive(const char *operation) {
  const auto &failing = Failing();
  return !failing.empty() && failing.find(std::string_view(operation)) != failing.end();
}

// Names are not checked against FaultNames: one outside that list is stored like the others.
void SetFault(const std::string &operation, bool failing) {
  if (failing)
    Failing().insert(operation);
  else
    Failing().erase(operation);
}

void ClearFaults() {
  Failing().clear();
}

const std::vector<std::string> &FaultNames() {
  static const std::vector<std::string> names = {
      "CoInitialize",
      "RegisterClassA",
      "CreateWindowExA",
      "DirectDrawCreateEx",
      "ddraw.SetCooperativeLevel",
      "SetDisplayMode",
      "CreateSurface.flipchain",
      "GetAttachedSurface",
      "DirectInput8Create",
      "CreateDevice",
      "SetDataFormat",
      "dinput.SetCooperativeLevel",
      "GetDeviceState",
      "CoCreateInstance.performance",
      "InitAudio",
      "GetDefaultAudioPath",
      "CoCreateInstance.loader",
      "SetSearchDirectory",
      "SetRepeats",
      "file.write",
  };
  return names;
}
