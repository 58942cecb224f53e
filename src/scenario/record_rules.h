// What reading a record does to pictures, music and stage.
#pragma once

// Called by OpenScenarioFile for the first record of a file.
void ApplyOpeningRecord();
// Called by ReadNextRecord for every other record.
void ApplyNextRecord();
// The rules one by one, for the load.
void ApplyMusicRule();
void ApplyCharacterRule();
void LoadBackgroundPicture();
void LoadCharacterPicture();
// Whole-field comparison with the keywords "S" and "E".
bool IsKeep(const char *name);
bool IsEmpty(const char *name);
