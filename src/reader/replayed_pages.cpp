/*
 * Reads a scenario file afresh and returns the tail of its first records, discarding any parse
 * diagnostics.
 */
#include "reader/replayed_pages.h"

#include <algorithm>
#include <optional>

#include "platform/files.h"
#include "story/story_records.h"
#include "story/story_tokens.h"

std::vector<std::string> ReplayedPages(int scenarioIndex, int count, size_t kept) {
  if (scenarioIndex < 0 || scenarioIndex > 3 || count <= 0)
    return {};
  const std::string name = "txt\\scn0" + std::to_string(scenarioIndex + 1) + ".txt";
  const std::optional<std::string> bytes = ReadGameFile(name.c_str(), kMaxScenarioFileBytes);
  if (!bytes)
    return {};
  Diagnostics ignored;
  const ScenarioRecords read = ReadRecords(Tokenize(*bytes), name, ignored);
  const size_t end = std::min(read.records.size(), static_cast<size_t>(count));
  std::vector<std::string> texts;
  // With count 20 and kept 16 in a long file, records 4 to 19 are returned; the test stops the
  // unsigned subtraction wrapping when end is below kept.
  for (size_t i = end > kept ? end - kept : 0; i < end; ++i)
    texts.push_back(read.records[i].text);
  return texts;
}
