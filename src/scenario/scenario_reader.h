// The four scenario files and the record reader.
#pragma once

// Opens the file of scenarioIndex once, when none has been dealt with.
int EnsureScenarioOpen();
// Opens one file (index 0 to 3) and reads, applies and counts its first record.
int OpenScenarioFile(int index);
// Reads, applies and counts the next record, or moves on at the end of the file.
void ReadNextRecord();
