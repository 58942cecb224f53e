// Clicks during play and the command bar.
#pragma once

// The window procedure's left click while a game is played.
void ClickDuringPlay();
int HandleGameClick();
