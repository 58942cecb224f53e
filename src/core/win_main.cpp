/*
 * Starts the program, pumps its messages and shuts it down. WinMain brings up COM, the window, the
 * display, the keyboard and the music in that order, then loops until WM_QUIT. Window messages
 * reach MainWndProc, which stores the mouse position and routes left clicks by the shared `game`
 * record; when no message waits, the loop runs a frame instead. Once COM is up, leaving WinMain
 * goes through ReleaseAll.
 */
#include "core/win_main.h"

#include "core/frame.h"
#include "core/game_state.h"
#include "display/display_setup.h"
#include "input/game_click.h"
#include "input/keyboard.h"
#include "input/leave_question.h"
#include "input/title_screen.h"
#include "music/background_music.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "save/save_file.h"

namespace {

// Runs until the quit message; returns its exit code.
int RunMessageLoop() {
  MSG message;
  for (;;) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Tested before dispatch, because WM_QUIT belongs to no window and would never reach
      // MainWndProc.
      if (message.message == WM_QUIT)
        return static_cast<int>(message.wParam);
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else {
      RunFrame();
    }
  }
}

// A start-up step failed after COM came up: release what was made, then leave.
int AbandonStartup() {
  ReleaseAll();
  return 0;
}

// Selection 1 covers both the title and play, told apart by inGame; values other than 1, 2 and 4
// ignore the click.
void RouteLeftClick() {
  switch (game.titleSelection) {
  case 1:
    if (game.inGame == 0)
      StartNewGame();
    else
      ClickDuringPlay();
    break;
  case 2:
    AskLoadFromTitle();
    break;
  case 4:
    AskLeaveFromTitle();
    break;
  default:
    break;
  }
}

void ChangeKeyboardActivation(WPARAM wParam) {
  // Showing the window activates it before InitKeyboard has run, so the device can still be null
  // here.
  if (!keyboardDevice)
    return;
  WORD state = LOWORD(wParam);
  if (state == WA_ACTIVE || state == WA_CLICKACTIVE)
    keyboardDevice->Acquire();
  else if (state == WA_INACTIVE)
    keyboardDevice->Unacquire();
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, char *, int showCommand) {
  game.moduleInstance = instance;
  CheckSaveFileAtStartup();
  ResetToTitle();
  // Returns directly: ReleaseAll would call CoUninitialize without a successful CoInitialize to
  // match.
  if (FAILED(CoInitialize(nullptr)))
    return 0;
  if (!CreateMainWindow(instance, showCommand)) {
    MessageBoxA(game.mainWindow, "ウィンドウがセットアップされていません", "セットアップ", MB_OK);
    return AbandonStartup();
  }
  if (!InitDisplay(game.mainWindow)) {
    MessageBoxA(game.mainWindow, "ＤｉｒｅｃｔＸがセットアップされていません", "セットアップ",
                MB_OK);
    return AbandonStartup();
  }
  if (!InitKeyboard())
    return AbandonStartup();
  InitMusic();
  int exitCode = RunMessageLoop();
  ReleaseAll();
  return exitCode;
}

int CreateMainWindow(HINSTANCE instance, int showCommand) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_BYTEALIGNCLIENT;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "tavelo");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "win32A";
  if (!RegisterClassA(&windowClass))
    return 0;
  // WS_POPUP has no border or caption, so the client area is exactly the picture's size.
  // MainWndProc already receives messages during this call, before game.mainWindow is set.
  game.mainWindow = CreateWindowExA(0, "win32A", "ウィンドウ", WS_POPUP, 0, 0, kPictureWidth,
                                    kPictureHeight, nullptr, nullptr, instance, nullptr);
  if (!game.mainWindow)
    return 0;
  ShowWindow(game.mainWindow, showCommand);
  UpdateWindow(game.mainWindow);
  return 1;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  case WM_ACTIVATE:
    ChangeKeyboardActivation(wParam);
    return 0;
  case WM_MOUSEMOVE:
    game.mouseX = LOWORD(static_cast<uintptr_t>(lParam));
    game.mouseY = HIWORD(static_cast<uintptr_t>(lParam));
    return 0;
  case WM_LBUTTONDOWN:
    RouteLeftClick();
    return 0;
  case WM_RBUTTONDOWN:
    AskLeaveQuestion(MB_TOPMOST | MB_OKCANCEL);
    return 0;
  default:
    return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Also runs after a start-up that stopped half way, so each step must accept things never made.
// CoUninitialize stays last, after the COM objects are released.
int ReleaseAll() {
  ReleaseKeyboard();
  ReleaseDisplay();
  UnloadMusic();
  ShutdownMusic();
  CoUninitialize();
  return 1;
}
