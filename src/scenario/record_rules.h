// What reading a record does to pictures, music and stage.
#pragma once

// Called by OpenScenarioFile for the first record of a file.
void ApplyOpeningRecord();
// Called by ReadNextRecord for every other record.
void ApplyNextRecord();
// Called by both record rules and by the load: any name but "S" makes its music pending;
// "E" stops the music instead.
void ApplyMusicRule();
// Called by both record rules and by the load: a character file is loaded and revealed.
void ApplyCharacterRule();
// Called by a record naming a new background: backgroundSurface from backgroundName, with a
// message when it does not load.
void LoadBackgroundPicture();
// Called by ApplyCharacterRule: characterSurface from characterName, keyed; no message when
// it does not load.
void LoadCharacterPicture();
// Called by the rules and the reader: whether the whole field is "S", the keyword to keep.
bool IsKeep(const char *name);
// Called by the rules and the play frame: whether the whole field is "E", the keyword for none.
bool IsEmpty(const char *name);
