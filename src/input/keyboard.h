// The keyboard: Enter, Escape and Tab during play.
#pragma once

#include "platform/dinput.h"

extern IDirectInput8A *directInput;
extern IDirectInputDevice8A *keyboardDevice;

int InitKeyboard();
int PollKeyboard();
int HandleKeys();
// ReleaseAll: the device, then the DirectInput object.
void ReleaseKeyboard();
