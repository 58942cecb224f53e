// The keyboard: Enter, Escape and Tab during play.
#pragma once

#include "platform/dinput.h"

extern IDirectInput8A *directInput;
extern IDirectInputDevice8A *keyboardDevice;

// Called by WinMain after the display: the keyboard device, acquired. 0 after a message of
// its own, and the program ends.
int InitKeyboard();
// Called by every play frame: the levels of Enter, Tab and Escape. 0 after a failed read,
// with a message, the levels kept; unused.
int PollKeyboard();
// Called right after PollKeyboard: Enter advances or answers, Escape quits at once, Tab asks
// whether to leave. Always 1, unused.
int HandleKeys();
// Called by ReleaseAll: the device, then the DirectInput object.
void ReleaseKeyboard();
