// The frame dispatcher: one call per idle moment of the message loop.
#pragma once

// Called by the message loop when no message waits: the title or game frame, by inGame. Always 1.
int RunFrame();
// RunFrame while inGame is 0: a transition step, or the title picture and menu. Always 1.
int RunTitleFrame();
// RunFrame while inGame is 1: a transition step, or the keys, skip, music and the page. Always 1.
int RunGameFrame();
