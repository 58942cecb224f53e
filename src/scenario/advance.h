// Advancing, skipping by branch counts, and the answers of a choice page.
#pragma once

// Called by AdvanceStory: reads past the records the page's branch counts name (on a choice
// page only the chosen answer's); recordIndex counts those passed in the open file.
void SkipBranchRecords();
// The advance step of a click, Enter, skip mode and the end of the timed hold:
// SkipBranchRecords, then ReadNextRecord.
void AdvanceStory();
// Called by the play frame on a choice page: sets selectedChoice (0 off the answers) and
// draws the highlight under the pointer.
void HoverChoice();
