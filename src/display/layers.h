// The picture layers, each at its fixed rectangle of the back buffer.
#pragma once

// Called by the title and play frames, the reveal and the timed hold: the whole screen.
void DrawBackground();
// Called by the play frame unless characterName is "E": keyed, at (198, 28, 602, 600).
void DrawCharacter();
// Called by the play frame while the window shows: keyed, at (50, 425, 750, 575).
void DrawMessageWindow();
// Called by HoverChoice over an answer: the bar, keyed, `offset` pixels below the first
// answer's row (57, 439, 627, 464).
void DrawChoiceHighlight(int offset);
