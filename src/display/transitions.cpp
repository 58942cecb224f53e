#include "display/transitions.h"

#include "core/game_state.h"
#include "display/display_setup.h"
#include "display/layers.h"
#include "display/screen_layout.h"
#include "music/background_music.h"
#include "platform/win32.h"
#include "scenario/advance.h"
#include "scenario/scenario_reader.h"

namespace {

constexpr DWORD wipeStepInterval = 1;
constexpr DWORD holdDuration = 2000;
constexpr int wipeStrip = 20;
constexpr int wipeColumn = 200;
constexpr int revealRows = 150;
constexpr DWORD opaque = DDBLT_WAIT;
constexpr DWORD keyed = DDBLT_WAIT | DDBLT_KEYSRC;

// Arms the step on the first call; afterwards true once the clock has reached the
// deadline (compared unsigned, so a deadline that wrapped past zero is due at once).
bool StepDue(DWORD interval) {
  if (game.stepArmed != 1) {
    game.stepDeadline = timeGetTime() + interval;
    game.stepArmed = 1;
    return false;
  }
  return timeGetTime() >= game.stepDeadline;
}

void Blit(int left, int top, int right, int bottom, IDirectDrawSurface7 *source, RECT *sourceRect,
          DWORD flags) {
  RECT destination = ScreenRect(left, top, right, bottom);
  if (source && backBuffer)
    backBuffer->Blt(&destination, source, sourceRect, flags, nullptr);
}

void BlitFullScreen(IDirectDrawSurface7 *source, DWORD flags) {
  Blit(0, 0, 800, 600, source, nullptr, flags);
}

void Flip() {
  if (primarySurface)
    primarySurface->Flip(nullptr, 0);
}

// The character's rows 0 to `rows`, centred on x 400 with its top at y 28.
void BlitCharacterRows(int rows) {
  int width = game.lastBitmapWidth;
  int half = width / 2;
  RECT source;
  SetRect(&source, 0, 0, width, rows);
  Blit(400 - half, 28, 400 + half, 28 + rows, characterSurface, &source, keyed);
}

void RunFlashStep() {
  switch (game.flashStep) {
  case 0:
    BlitFullScreen(backgroundSurface, opaque);
    game.flashStep = 1;
    break;
  case 1:
    BlitFullScreen(white1Surface, keyed);
    Flip();
    game.flashStep = 2;
    break;
  case 2:
    BlitFullScreen(white2Surface, keyed);
    Flip();
    game.flashStep = 3;
    ReplaceSurface(backgroundSurface, LoadBitmapSurface("bmp\\白３.bmp"));
    break;
  case 3:
    BlitFullScreen(backgroundSurface, opaque);
    Flip();
    game.flashStep = 4;
    game.flashInterval = 500;
    ReplaceSurface(backgroundSurface, LoadBitmapSurface(game.backgroundName));
    break;
  case 4:
    BlitFullScreen(backgroundSurface, opaque);
    BlitFullScreen(white2Surface, keyed);
    Flip();
    game.flashStep = 5;
    game.flashInterval = 100;
    break;
  default:
    BlitFullScreen(backgroundSurface, opaque);
    Flip();
    game.flashStep = 1;
    game.stage = 0;
    game.flashInterval = 25;
    if (game.returnToTitlePending != 0) {
      ResetToTitle();
      game.returnToTitlePending = 0;
    }
    break;
  }
}

} // namespace

void RunWipeOut() {
  if (StepDue(wipeStepInterval)) {
    int p = game.transitionProgress;
    for (int column = 0; column < 800; column += wipeColumn)
      Blit(column, 0, column + p, 600, blackSurface, nullptr, opaque);
    Flip();
    game.transitionProgress += wipeStrip;
    game.stepArmed = 0;
  }
  if (game.transitionProgress > wipeColumn) {
    game.transitionProgress = 0;
    game.stepArmed = 0;
    ReplaceSurface(backgroundSurface, LoadBitmapSurface(game.backgroundName));
    game.stage = 2;
  }
}

void RunWipeIn() {
  if (StepDue(wipeStepInterval)) {
    int p = game.transitionProgress;
    BlitFullScreen(backgroundSurface, opaque);
    for (int column = 0; column < 800; column += wipeColumn)
      Blit(column + p, 0, column + wipeColumn, 600, blackSurface, nullptr, opaque);
    Flip();
    game.transitionProgress += wipeStrip;
    game.stepArmed = 0;
  }
  if (game.transitionProgress > wipeColumn) {
    game.stage = game.pictureOnly != 0 ? 4 : 0;
    game.transitionProgress = 0;
    game.stepArmed = 0;
    BlitFullScreen(backgroundSurface, opaque);
    Flip();
  }
}

void RunCharacterReveal() {
  if (StepDue(wipeStepInterval)) {
    DrawBackground();
    BlitCharacterRows(game.transitionProgress);
    Flip();
    game.transitionProgress += revealRows;
    game.stepArmed = 0;
  }
  if (game.transitionProgress >= game.lastBitmapHeight) {
    game.transitionProgress = game.lastBitmapHeight;
    BlitCharacterRows(game.lastBitmapHeight);
    Flip();
    game.transitionProgress = 0;
    game.stepArmed = 0;
    game.stage = 0;
  }
}

void RunTimedHold() {
  bool arming = game.stepArmed != 1;
  if (!StepDue(holdDuration)) {
    if (arming)
      return;
    if (game.musicChangePending == 1) {
      StartSceneMusic();
      game.musicChangePending = 0;
    }
    DrawBackground();
    Flip();
    return;
  }
  game.stepArmed = 0;
  game.transitionProgress = 0;
  game.stage = 0;
  AdvanceStory();
  EnsureScenarioOpen();
}

void RunFlashSequence() {
  if (!StepDue(static_cast<DWORD>(game.flashInterval)))
    return;
  RunFlashStep();
  game.stepArmed = 0;
}
