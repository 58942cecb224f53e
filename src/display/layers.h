// The picture layers, each at its fixed rectangle of the back buffer.
#pragma once

void DrawBackground();
void DrawCharacter();
void DrawMessageWindow();
void DrawChoiceHighlight(int offset);
