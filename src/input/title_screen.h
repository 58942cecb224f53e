// The title screen: the menu under the pointer and its click actions.
#pragma once

// Sets titleSelection from the pointer.
void HoverTitleMenu();
void DrawTitleMenu(int selection);
void StartNewGame();
void AskLoadFromTitle();
void AskLeaveFromTitle();
