/*
 * Plays the timed screen effects a step at a time, keeping the progress in `game` between calls.
 * StepDue paces them through stepArmed and stepDeadline, and an effect clears stepArmed after a
 * step so that the next call sets a new deadline. The wipe-out hands over to the wipe-in through
 * stage, which may lead on to the timed hold; the other effects go back to stage 0. The wipes and
 * the reveal share transitionProgress, so each sets it to 0 before it ends.
 */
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

constexpr DWORD kWipeStepInterval = 1;
constexpr DWORD kHoldDuration = 2000;
constexpr int kWipeStrip = 20;
constexpr int kWipeColumn = 200;
constexpr int kRevealRows = 150;
constexpr DWORD kOpaque = DDBLT_WAIT;
constexpr DWORD kKeyed = DDBLT_WAIT | DDBLT_KEYSRC;

// Arms the step on the first call; afterwards true once the clock has reached the
// deadline (compared unsigned, so a deadline that wrapped past zero is due at once).
bool StepDue(DWORD interval) {
  // The arming call returns false, so a step takes at least two calls. A caller that left
  // stepArmed at 1 would find the old deadline still due next time.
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
  Blit(0, 0, kPictureWidth, kPictureHeight, source, nullptr, flags);
}

void Flip() {
  if (primarySurface)
    primarySurface->Flip(nullptr, 0);
}

// The character's rows 0 to `rows`, centred on x 400 with its top at y 28.
void BlitCharacterRows(int rows) {
  // Uses the size of the last bitmap loaded. A width of 404 gives x 198 to 602, the columns
  // DrawCharacter uses, so the picture does not shift when the reveal ends.
  int width = game.lastBitmapWidth;
  int half = width / 2;
  RECT source;
  SetRect(&source, 0, 0, width, rows);
  Blit(400 - half, 28, 400 + half, 28 + rows, characterSurface, &source, kKeyed);
}

// Each call draws one step and picks the next; a flashInterval set in a step is the wait before
// the following one.
void RunFlashStep() {
  switch (game.flashStep) {
  case 0:
    BlitFullScreen(backgroundSurface, kOpaque);
    game.flashStep = 1;
    break;
  case 1:
    BlitFullScreen(white1Surface, kKeyed);
    Flip();
    game.flashStep = 2;
    break;
  case 2:
    BlitFullScreen(white2Surface, kKeyed);
    Flip();
    game.flashStep = 3;
    // The background variable is borrowed for the white picture that step 3 draws; step 3 then
    // loads the real background back from backgroundName.
    ReplaceSurface(backgroundSurface, LoadBitmapSurface("bmp\\白３.bmp"));
    break;
  case 3:
    BlitFullScreen(backgroundSurface, kOpaque);
    Flip();
    game.flashStep = 4;
    game.flashInterval = 500;
    ReplaceSurface(backgroundSurface, LoadBitmapSurface(game.backgroundName));
    break;
  case 4:
    BlitFullScreen(backgroundSurface, kOpaque);
    BlitFullScreen(white2Surface, kKeyed);
    Flip();
    game.flashStep = 5;
    game.flashInterval = 100;
    break;
  default:
    BlitFullScreen(backgroundSurface, kOpaque);
    Flip();
    // Back to 1, not 0, so a later flash starts at the first white picture.
    game.flashStep = 1;
    game.stage = 0;
    game.flashInterval = 25;
    if (game.returnToTitlePending != 0) {
      ResetToTitle();
      // Cleared so that a later flash, such as the one after a load, does not reset to the title.
      game.returnToTitlePending = 0;
    }
    break;
  }
}

} // namespace

void RunWipeOut() {
  if (StepDue(kWipeStepInterval)) {
    int p = game.transitionProgress;
    // Every column blackens from its left edge at once: at p = 60 the first is black from x 0 to
    // 60. Progress is drawn at 0, 20 and so on to 200, and 220 ends the wipe.
    for (int column = 0; column < kPictureWidth; column += kWipeColumn)
      Blit(column, 0, column + p, kPictureHeight, blackSurface, nullptr, kOpaque);
    Flip();
    game.transitionProgress += kWipeStrip;
    game.stepArmed = 0;
  }
  if (game.transitionProgress > kWipeColumn) {
    game.transitionProgress = 0;
    game.stepArmed = 0;
    // The picture is swapped while the screen is black, so the change is not seen.
    ReplaceSurface(backgroundSurface, LoadBitmapSurface(game.backgroundName));
    game.stage = 2;
  }
}

void RunWipeIn() {
  if (StepDue(kWipeStepInterval)) {
    int p = game.transitionProgress;
    // Redrawn at every step because the black strips shrink; at p = 60 the first column is still
    // black from x 60 to 200.
    BlitFullScreen(backgroundSurface, kOpaque);
    for (int column = 0; column < kPictureWidth; column += kWipeColumn)
      Blit(column + p, 0, column + kWipeColumn, kPictureHeight, blackSurface, nullptr, kOpaque);
    Flip();
    game.transitionProgress += kWipeStrip;
    game.stepArmed = 0;
  }
  if (game.transitionProgress > kWipeColumn) {
    game.stage = game.pictureOnly != 0 ? 4 : 0;
    game.transitionProgress = 0;
    game.stepArmed = 0;
    // After a flip the back buffer holds an older step with strips in it, so the clean background
    // is drawn and shown once more.
    BlitFullScreen(backgroundSurface, kOpaque);
    Flip();
  }
}

void RunCharacterReveal() {
  if (StepDue(kWipeStepInterval)) {
    DrawBackground();
    BlitCharacterRows(game.transitionProgress);
    Flip();
    game.transitionProgress += kRevealRows;
    game.stepArmed = 0;
  }
  // A height of 572 is drawn with 0, 150, 300 and 450 rows; progress then reaches 600, and the
  // same call draws all 572.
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
  // Taken before StepDue, which sets stepArmed and returns false both when it arms and while it
  // waits. The arming call draws nothing; the waiting calls start pending music once and redraw
  // the picture.
  bool arming = game.stepArmed != 1;
  if (!StepDue(kHoldDuration)) {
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
  // The state is reset before AdvanceStory so that a stage chosen by the advance is not
  // overwritten.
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
