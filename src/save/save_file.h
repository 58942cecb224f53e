// The one save slot, "save\save.txt".
#pragma once

int CheckSaveFileAtStartup();
int WriteSaveFile();
int LoadSavedGame();
