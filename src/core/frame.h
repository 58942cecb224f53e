// The frame dispatcher: one call per idle moment of the message loop.
#pragma once

int RunFrame();
int RunTitleFrame();
int RunGameFrame();
