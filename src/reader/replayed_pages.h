// The pages a load's replay reads: the first records of the scenario file in play.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The texts of the first `count` records of scenario file `scenarioIndex` (from 0), at
// most the last `kept` of them; fewer when the file is shorter or cannot be read.
std::vector<std::string> ReplayedPages(int scenarioIndex, int count, size_t kept);
