// The leave question: "終了しますか？"; OK posts the quit message with exit code 0.
#pragma once

#include "platform/win_types.h"

void AskLeaveQuestion(UINT type);
