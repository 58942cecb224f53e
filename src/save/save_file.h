// The one save slot, "save\save.txt".
#pragma once

// Called by WinMain first of all, before the window exists: writes a missing save file with
// the defaults, then reads it. Always 1.
int CheckSaveFileAtStartup();
// Called when the command bar's save question is confirmed. 1 when written, 0 after a
// message (the old save is kept); unused.
int WriteSaveFile();
// Called when a load question, of the title or the command bar, is confirmed: replays the
// story to the saved page. 1 when loaded, 0 after a message when the file did not open.
int LoadSavedGame();
