/*
 * Runs one frame of the title or the game, chosen by inGame; other values do nothing. While a
 * transition stage is active, its step is the whole frame. Otherwise a game frame takes input,
 * moves the story on, draws from the back layer to the front and flips last, so the finished
 * picture is shown at once.
 */
#include "core/frame.h"

#include "core/game_state.h"
#include "display/display_setup.h"
#include "display/layers.h"
#include "display/transitions.h"
#include "input/keyboard.h"
#include "input/title_screen.h"
#include "music/background_music.h"
#include "scenario/advance.h"
#include "scenario/message_text.h"
#include "scenario/record_rules.h"
#include "scenario/scenario_reader.h"

namespace {

// Stages 1 to 5: the whole frame is one step of the transition. False in stage 0.
bool RunTransitionStage() {
  switch (game.stage) {
  case 1:
    RunWipeOut();
    return true;
  case 2:
    RunWipeIn();
    return true;
  case 3:
    RunCharacterReveal();
    return true;
  case 4:
    RunTimedHold();
    return true;
  case 5:
    RunFlashSequence();
    return true;
  default:
    return false;
  }
}

void StartPendingMusic() {
  if (game.musicChangePending != 1)
    return;
  StartSceneMusic();
  // Cleared so that the music starts once per change, not on each frame.
  game.musicChangePending = 0;
}

void FlipDisplay() {
  if (primarySurface)
    primarySurface->Flip(nullptr, 0);
}

} // namespace

int RunFrame() {
  if (game.inGame == 0)
    RunTitleFrame();
  else if (game.inGame == 1)
    RunGameFrame();
  return 1;
}

int RunGameFrame() {
  if (RunTransitionStage())
    return 1;
  PollKeyboard();
  HandleKeys();
  // The stage is tested again because the key handling above may have changed it.
  if (game.stage == 0 && game.skipMode == 1)
    AdvanceStory();
  EnsureScenarioOpen();
  StartPendingMusic();
  if (!IsEmpty(game.backgroundName))
    DrawBackground();
  if (!IsEmpty(game.characterName))
    DrawCharacter();
  // pictureOnly leaves out window and choices alike; windowHidden leaves out just the window and
  // its text.
  if (game.pictureOnly == 0) {
    if (game.windowHidden == 0) {
      DrawMessageWindow();
      LayoutMessageText();
    }
    if (game.choiceMode == 1)
      HoverChoice();
  }
  FlipDisplay();
  return 1;
}

int RunTitleFrame() {
  if (RunTransitionStage())
    return 1;
  StartPendingMusic();
  DrawBackground();
  HoverTitleMenu();
  DrawTitleMenu(game.titleSelection);
  FlipDisplay();
  return 1;
}
