/*
 * Reads the keyboard through DirectInput and acts on three keys. PollKeyboard stores their levels
 * in `game` and HandleKeys acts on them, so the poll has to come first. They are levels and not
 * presses: a key held down acts again at each call.
 */
#include "input/keyboard.h"

#include <cstring>

#include "core/game_state.h"
#include "input/leave_question.h"
#include "input/pointer_areas.h"
#include "platform/win32.h"
#include "scenario/advance.h"

IDirectInput8A *directInput = nullptr;
IDirectInputDevice8A *keyboardDevice = nullptr;

namespace {

void Report(const char *text) {
  MessageBoxA(game.mainWindow, text, "ウィンドウ", MB_OK);
}

bool KeyDown(const BYTE keys[256], BYTE code) {
  // DirectInput sets the high bit of a key's byte while the key is down.
  return (keys[code] & 0x80) != 0;
}

// A device left unacquired while the window is active is taken back; while the window
// is inactive it cannot be, and the read counts every key as released.
HRESULT ReadKeyboard(BYTE keys[256]) {
  HRESULT result = keyboardDevice->GetDeviceState(256, keys);
  if (result == DIERR_NOTACQUIRED || result == DIERR_INPUTLOST) {
    if (keyboardDevice->Acquire() != DI_OK) {
      std::memset(keys, 0, 256);
      return DI_OK;
    }
    result = keyboardDevice->GetDeviceState(256, keys);
  }
  return result;
}

} // namespace

int InitKeyboard() {
  if (DirectInput8Create(game.moduleInstance, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                         reinterpret_cast<void **>(&directInput), nullptr) != DI_OK) {
    Report("DINPUTキーボード");
    return 0;
  }
  if (directInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, nullptr) != DI_OK) {
    ReleaseAndForget(directInput);
    Report("DINPUTキーボード2");
    return 0;
  }
  // Must precede Acquire. This format makes the device state the 256-byte array that ReadKeyboard
  // asks for.
  if (keyboardDevice->SetDataFormat(&c_dfDIKeyboard) != DI_OK) {
    Report("DINPUT3");
    ReleaseAndForget(keyboardDevice);
    ReleaseAndForget(directInput);
    return 0;
  }
  // Foreground access means the device is lost when the window is deactivated, which is why
  // ReadKeyboard acquires it again.
  if (keyboardDevice->SetCooperativeLevel(game.mainWindow, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND) !=
      DI_OK) {
    ReleaseAndForget(keyboardDevice);
    ReleaseAndForget(directInput);
    Report("DINPUT4");
    return 0;
  }
  // The result can be ignored, since ReadKeyboard retries when the device is not acquired.
  keyboardDevice->Acquire();
  return 1;
}

int PollKeyboard() {
  BYTE keys[256] = {};
  if (!keyboardDevice || ReadKeyboard(keys) != DI_OK) {
    Report("DINPUTキーボードバッテン");
    return 0;
  }
  game.keyEnter = KeyDown(keys, DIK_RETURN);
  game.keyTab = KeyDown(keys, DIK_TAB);
  game.keyEscape = KeyDown(keys, DIK_ESCAPE);
  return 1;
}

int HandleKeys() {
  if (game.keyEnter == 1) {
    if (OverHideButton(game.mouseX, game.mouseY) && game.pictureOnly == 0)
      AskLeaveQuestion(MB_OKCANCEL);
    if (game.choiceMode == 0) {
      AdvanceStory();
    } else if (game.selectedChoice >= 1 && game.selectedChoice <= 3) {
      AdvanceStory();
      game.choiceMode = 0;
    }
    game.pictureOnly = 0;
  }
  if (game.keyEscape == 1)
    PostQuitMessage(0);
  if (game.keyTab == 1)
    AskLeaveQuestion(MB_OKCANCEL);
  return 1;
}

void ReleaseKeyboard() {
  // The device goes first because it was created through the DirectInput object.
  ReleaseAndForget(keyboardDevice);
  ReleaseAndForget(directInput);
}
