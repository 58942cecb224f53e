// The four scenario files and the record reader.
#pragma once

// Called by the play frame, the timed hold, the reader at a file's end and the load: opens
// the file of scenarioIndex once, when none has been dealt with. Always 1, unused.
int EnsureScenarioOpen();
// Called by EnsureScenarioOpen: opens one file (index 0 to 3) and reads, applies and counts
// its first record. 0 for a bad index, or after a message when the file did not open.
int OpenScenarioFile(int index);
// Called by the advance step, the branch skip and the load's replay: reads, applies and
// counts the next record (uncounted while fast-forwarding), or moves on at the end of the file.
void ReadNextRecord();
