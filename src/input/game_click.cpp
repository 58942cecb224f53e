/*
 * Turns a left click during play into a command or a step of the story. ClickDuringPlay filters by
 * stage and window state, HandleGameClick tries the command bar, and a click the bar does not end
 * goes on to AdvanceByClick. That last step looks at windowHidden again, so a click that has just
 * hidden the window does not advance.
 */
#include "input/game_click.h"

#include "core/game_state.h"
#include "display/display_setup.h"
#include "input/leave_question.h"
#include "input/pointer_areas.h"
#include "music/background_music.h"
#include "platform/win32.h"
#include "save/save_file.h"
#include "scenario/advance.h"

namespace {

// A button works only while the page is not a picture-only page.
bool Pressed(ButtonRows rows) {
  return game.pictureOnly == 0 && game.mouseY >= rows.top && game.mouseY <= rows.bottom;
}

bool Confirmed(const char *text, const char *caption, UINT type) {
  return MessageBoxA(game.mainWindow, text, caption, type) == IDOK;
}

void ReturnToTitle() {
  game.stage = 5;
  if (game.musicChangePending == 1)
    StopMusic();
  ResetToTitle();
  // Set after the reset; the last flash step finds it, resets again and clears it.
  game.returnToTitlePending = 1;
}

// The command bar. True when the click ends here.
bool HandleCommandBar() {
  if (Pressed(kHideButton))
    game.windowHidden = 1;
  if (Pressed(kSaveButton)) {
    if (Confirmed("セーブしますか？", "セーブ", MB_TOPMOST | MB_OKCANCEL))
      WriteSaveFile();
    return true;
  }
  if (Pressed(kLoadButton)) {
    if (Confirmed("ロードしますか？", "ロード", MB_OKCANCEL)) {
      if (primarySurface)
        primarySurface->Flip(nullptr, 0);
      LoadSavedGame();
    }
    return true;
  }
  // ClickDuringPlay has already cleared skipMode, so clicking this button while skipping turns it
  // on again. The click then goes on to the advance.
  if (Pressed(kSkipButton))
    game.skipMode = 1;
  if (Pressed(kReturnButton) &&
      Confirmed("タイトルに戻ります。よろしいですか？", "リターン", MB_OKCANCEL)) {
    ReturnToTitle();
    return true;
  }
  if (Pressed(kLeaveButton))
    AskLeaveQuestion(MB_OKCANCEL);
  return false;
}

void AdvanceByClick() {
  if (game.windowHidden == 1)
    return;
  if (game.choiceMode == 0) {
    // The flag uses up one click without advancing.
    if (game.swallowNextClick == 1)
      game.swallowNextClick = 0;
    else
      AdvanceStory();
    return;
  }
  if (game.selectedChoice >= 1 && game.selectedChoice <= 3) {
    AdvanceStory();
    // Cleared after AdvanceStory, which therefore runs with the choice still marked as open.
    game.choiceMode = 0;
  }
}

} // namespace

void ClickDuringPlay() {
  if (game.skipMode)
    game.skipMode = 0;
  if (game.stage == 0 && game.windowHidden == 0)
    HandleGameClick();
  else if (game.windowHidden == 1)
    game.windowHidden = 0;
}

int HandleGameClick() {
  bool onBar = game.mouseX >= kBarLeft && game.mouseX <= kBarRight;
  if (onBar && HandleCommandBar())
    return 1;
  AdvanceByClick();
  return 1;
}
