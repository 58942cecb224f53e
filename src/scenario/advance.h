// Advancing, skipping by branch counts, and the answers of a choice page.
#pragma once

void SkipBranchRecords();
// SkipBranchRecords, then ReadNextRecord.
void AdvanceStory();
// The choice hover test: sets selectedChoice and draws the highlight.
void HoverChoice();
