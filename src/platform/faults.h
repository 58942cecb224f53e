// Faults: a platform operation can be told to fail, so that tests and the scripted
// runner reach every failure path of the game.
#pragma once

#include <string>
#include <vector>

// Called by the operations that can fail: true while `operation` is told to fail.
bool FaultActive(const char *operation);

// Called by the runner (--fail, fail, heal) and by tests.
void SetFault(const std::string &operation, bool failing);
void ClearFaults();

// Called by the runner to reject unknown names: every operation that can be told to fail.
const std::vector<std::string> &FaultNames();
