// The leave question: "終了しますか？"; OK posts the quit message with exit code 0.
#pragma once

#include "platform/win_types.h"

// Called by the right button (topmost), title item 4, the bar's leave button, Tab, and Enter
// over the hide button; `type` is the box's.
void AskLeaveQuestion(UINT type);
