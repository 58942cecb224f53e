/*
 * Carries out what the record just read into game asks for: music first, then background, then
 * character. The order matters because both picture rules set the stage, so a record naming both
 * ends in stage 3, not 1. Names are also copied to the saved and current fields, which the save
 * file is written from.
 */
#include "scenario/record_rules.h"

#include <cstring>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "music/background_music.h"
#include "platform/win32.h"
#include "scenario/message_text.h"

namespace {

bool NamesFile(const char *name) {
  return !IsKeep(name) && !IsEmpty(name);
}

void ApplyBackgroundRule() {
  if (!NamesFile(game.backgroundName))
    return;
  game.stage = 1;
  LoadBackgroundPicture();
}

// "E" is stored as the saved name, so a later save does not bring back the earlier character; "S"
// leaves that name alone.
void ApplyCharacterEmptyRule() {
  if (IsEmpty(game.characterName))
    StoreName(game.savedCharacterName, game.characterName);
}

// The markers of the new page take effect at once; its glyphs are drawn only in stage 0.
void PreScanText() {
  // Runs last, after the picture rules have settled the stage. Once pictureOnlySeen is set, a page
  // in any other stage than 0 is not scanned here.
  if (game.pictureOnlySeen == 0 || game.stage == 0)
    LayoutMessageText();
}

} // namespace

bool IsKeep(const char *name) {
  return std::strcmp(name, "S") == 0;
}

bool IsEmpty(const char *name) {
  return std::strcmp(name, "E") == 0;
}

void ApplyOpeningRecord() {
  ApplyMusicRule();
  ApplyBackgroundRule();
  ApplyCharacterRule();
  game.pictureOnly = 0;
}

void ApplyNextRecord() {
  ApplyMusicRule();
  ApplyBackgroundRule();
  ApplyCharacterRule();
  ApplyCharacterEmptyRule();
  PreScanText();
}

// "E" is not "S", so it raises the pending flag too before the music is stopped.
void ApplyMusicRule() {
  if (!IsKeep(game.musicName))
    game.musicChangePending = 1;
  if (IsEmpty(game.musicName)) {
    StoreName(game.currentMusicName, game.musicName);
    StopMusic();
  }
}

void ApplyCharacterRule() {
  if (!NamesFile(game.characterName))
    return;
  game.transitionProgress = 0;
  game.stage = 3;
  LoadCharacterPicture();
}

void LoadBackgroundPicture() {
  ReplaceSurface(backgroundSurface, LoadBitmapSurface(game.backgroundName));
  if (!backgroundSurface)
    MessageBoxA(game.mainWindow, "背景が用意されていません", "データエラー", MB_OK);
  // The name is kept even when the picture did not load.
  StoreName(game.savedBackgroundName, game.backgroundName);
}

void LoadCharacterPicture() {
  ReplaceSurface(characterSurface, LoadBitmapSurface(game.characterName));
  ApplyColorKeys();
  StoreName(game.savedCharacterName, game.characterName);
}
