/*
 * Confirms before quitting; PostQuitMessage only queues WM_QUIT, so callers carry on.
 */
#include "input/leave_question.h"

#include "core/game_state.h"
#include "platform/win32.h"

void AskLeaveQuestion(UINT type) {
  if (MessageBoxA(game.mainWindow, "終了しますか？", "終了", type) == IDOK)
    PostQuitMessage(0);
}
