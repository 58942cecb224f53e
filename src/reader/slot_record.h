// What a slot keeps beside the game's save text: when it was saved and the page's first
// line (what the slot screen shows), and the backlog as it was.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "reader/backlog.h"

struct SlotInfo {
  std::string when;      // "2027/01/02 17:05", local time
  std::string firstLine; // Shift-JIS
};

SlotInfo MakeSlotInfo(std::time_t when, const std::string &pageText);
std::string SlotInfoText(const SlotInfo &info);
// Nothing when the text is not two lines of a sensible length.
std::optional<SlotInfo> ParseSlotInfo(const std::string &text);

// One page a line: its answer, the save text's counter and other fields, the text.
std::string BacklogText(const std::deque<BacklogPage> &pages);
// The pages read back; a line that is not one is left out.
std::vector<BacklogPage> ParseBacklog(const std::string &text);
