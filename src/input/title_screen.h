// The title screen: the menu under the pointer and its click actions.
#pragma once

// Called by the title frame: sets titleSelection from the pointer, 0 off the items.
void HoverTitleMenu();
// Called by the title frame with the new titleSelection: the four items, that one enlarged.
void DrawTitleMenu(int selection);
// The left click on item 1 of the title: into the game through the wipe, the music stopped.
void StartNewGame();
// The left click on item 2: asks, then loads the save; the title stays when it does not open.
void AskLoadFromTitle();
// The left click on item 4: the leave question.
void AskLeaveFromTitle();
