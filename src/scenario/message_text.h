// The page's text on the 24-glyph grid, with its markers.
#pragma once

int LayoutMessageText();
int DrawGlyph(int xOffset, int yOffset);
void DrawTextAt(int x, int y, const char *text);
