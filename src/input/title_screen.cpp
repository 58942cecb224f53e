/*
 * Runs the title menu: finds the item under the pointer, draws the items and carries out their
 * clicks. HoverTitleMenu leaves its result in titleSelection, and DrawTitleMenu enlarges the item
 * it is given. Both take their rows from kTitleItemRows, so the picture and the hit areas move
 * together.
 */
#include "input/title_screen.h"

#include "core/game_state.h"
#include "display/display_setup.h"
#include "display/screen_layout.h"
#include "input/leave_question.h"
#include "input/pointer_areas.h"
#include "music/background_music.h"
#include "platform/win32.h"
#include "save/save_file.h"

namespace {

constexpr int kEnlargement = 10;

bool InRows(int y, int firstRow) {
  // Both ends count: item 1 covers y 370 to 387, and item 2, on row 3, covers 421 to 438.
  return y >= TitleRowTop(firstRow) && y <= TitleRowTop(firstRow + 1);
}

} // namespace

void HoverTitleMenu() {
  int x = game.mouseX;
  int y = game.mouseY;
  if (x < kTitleMenuLeft || x > kTitleMenuRight)
    game.titleSelection = 0;
  else if (InRows(y, kTitleItemRows[0]))
    game.titleSelection = 1;
  else if (InRows(y, kTitleItemRows[1]))
    game.titleSelection = 2;
  else if (InRows(y, kTitleItemRows[2]) && game.extraItemEnabled != 0)
    game.titleSelection = 3;
  else if (InRows(y, kTitleItemRows[3]))
    game.titleSelection = 4;
  else
    game.titleSelection = 0;
}

void DrawTitleMenu(int selection) {
  static constexpr int kCellLefts[] = {0, 111, 222, 333};
  for (int item = 1; item <= 4; ++item) {
    RECT source;
    SetRect(&source, kCellLefts[item - 1], 0, kCellLefts[item - 1] + 111, 17);
    // Item 1 normally fills (345, 370, 456, 387), the size of its 111 by 17 cell; when selected it
    // is stretched to (335, 360, 466, 397).
    int grow = item == selection ? kEnlargement : 0;
    int top = TitleRowTop(kTitleItemRows[item - 1]);
    RECT destination = ScreenRect(kTitleMenuLeft - grow, top - grow, kTitleMenuRight + grow,
                                  top + kTitleRowUnit + grow);
    if (titleMenuSurface && backBuffer)
      backBuffer->Blt(&destination, titleMenuSurface, &source, DDBLT_WAIT | DDBLT_KEYSRC, nullptr);
  }
}

void StartNewGame() {
  game.inGame = 1;
  // Stage 1 is the wipe-out, which loads the first background itself.
  game.stage = 1;
  StopMusic();
}

void AskLoadFromTitle() {
  if (MessageBoxA(game.mainWindow, "ロードしますか？", "ロード", MB_OKCANCEL) != IDOK)
    return;
  // Set before the load and taken back if it fails.
  game.inGame = 1;
  if (primarySurface)
    primarySurface->Flip(nullptr, 0);
  if (!LoadSavedGame()) {
    // The title screen stays when there is nothing to load.
    game.inGame = 0;
    return;
  }
  game.titleSelection = 1;
}

void AskLeaveFromTitle() {
  AskLeaveQuestion(MB_OKCANCEL);
}
