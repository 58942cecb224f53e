// The one save slot.
#pragma once

#include <string>

// Its name as the game gives it to the files service; the reader comforts know the save by
// it too. ASCII, so the same bytes in Shift-JIS.
inline constexpr const char *kSaveFileName = "save\\save.txt";

// The save file's seven fields for `counter`, the rest from the game as it is: what a
// save now would write. The reader comforts keep it for each page shown.
std::string SaveFileText(int counter);

// Called by WinMain first of all, before the window exists: writes a missing save file with
// the defaults, then reads it. Always 1.
int CheckSaveFileAtStartup();
// Called when the command bar's save question is confirmed. 1 when written, 0 after a
// message (the old save is kept); unused.
int WriteSaveFile();
// Called when a load question, of the title or the command bar, is confirmed: replays the
// story to the saved page. 1 when loaded, 0 after a message when the file did not open.
int LoadSavedGame();
