// Clicks during play and the command bar.
#pragma once

// The window procedure's left click while a game is played: ends skip mode, then shows a
// hidden window or, in stage 0, handles the click.
void ClickDuringPlay();
// Called by ClickDuringPlay in stage 0 with the window shown: the command bar's button under
// the pointer, else the advance. Always 1, unused.
int HandleGameClick();
