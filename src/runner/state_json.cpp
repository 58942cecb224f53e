/*
 * Writes the whole game state into the JsonLine the caller passes in, through one chain of calls,
 * and changes nothing in the game. Flags, counters and positions go in as plain numbers, and the
 * three branch counts as a ready-made JSON array. Names and page text are held in Shift-JIS, so
 * each passes through Utf8Field first.
 */
#include "runner/state_json.h"

#include <cstring>
#include <string>

#include "core/game_state.h"
#include "platform/encoding.h"
#include "platform/win32.h"

namespace {

// A zero-terminated Shift-JIS field, read no further than its size.
template <size_t size> std::string Utf8Field(const char (&field)[size]) {
  // The size comes from the array type, so a field filled to its last byte without a terminator is
  // still read within its bounds. A plain pointer does not compile here.
  return Cp932ToUtf8Lossy(std::string(field, strnlen(field, size)));
}

// The comma goes before every count but the first: counts 1, 2 and 3 give [1,2,3].
std::string BranchSkipArray() {
  std::string array = "[";
  for (int i = 0; i < 3; ++i)
    array.append(i ? "," : "").append(std::to_string(game.branchSkip[i]));
  return array + "]";
}

} // namespace

// Each key is spelled like its field in game, except clock, which is timeGetTime() read while the
// line is built. A new text field needs Utf8Field too, or its Shift-JIS bytes would go into the
// line unconverted.
void AddGameState(JsonLine &line) {
  line.Number("inGame", game.inGame)
      .Number("stage", game.stage)
      .Number("titleSelection", game.titleSelection)
      .Number("scenarioIndex", game.scenarioIndex)
      .Number("scenarioOpen", game.scenarioOpen)
      .Number("recordIndex", game.recordIndex)
      .Number("fastForwarding", game.fastForwarding)
      .Number("choiceMode", game.choiceMode)
      .Number("selectedChoice", game.selectedChoice)
      .Number("choiceCount", game.choiceCount)
      .Raw("branchSkip", BranchSkipArray())
      .Number("reservedNumber", game.reservedNumber)
      .Number("trailingNumber", game.trailingNumber)
      .Number("skipMode", game.skipMode)
      .Number("pictureOnly", game.pictureOnly)
      .Number("pictureOnlySeen", game.pictureOnlySeen)
      .Number("windowHidden", game.windowHidden)
      .Number("swallowNextClick", game.swallowNextClick)
      .Number("returnToTitlePending", game.returnToTitlePending)
      .Number("musicChangePending", game.musicChangePending)
      .Number("extraItemEnabled", game.extraItemEnabled)
      .Number("stepArmed", game.stepArmed)
      .Number("stepDeadline", game.stepDeadline)
      .Number("transitionProgress", game.transitionProgress)
      .Number("flashStep", game.flashStep)
      .Number("flashInterval", game.flashInterval)
      .Number("lastBitmapWidth", game.lastBitmapWidth)
      .Number("lastBitmapHeight", game.lastBitmapHeight)
      .Number("keyEnter", game.keyEnter)
      .Number("keyTab", game.keyTab)
      .Number("keyEscape", game.keyEscape)
      .Number("mouseX", game.mouseX)
      .Number("mouseY", game.mouseY)
      .Number("clock", timeGetTime())
      .Text("text", Utf8Field(game.text))
      .Text("backgroundName", Utf8Field(game.backgroundName))
      .Text("characterName", Utf8Field(game.characterName))
      .Text("reservedName", Utf8Field(game.reservedName))
      .Text("musicName", Utf8Field(game.musicName))
      .Text("currentMusicName", Utf8Field(game.currentMusicName))
      .Text("savedBackgroundName", Utf8Field(game.savedBackgroundName))
      .Text("savedCharacterName", Utf8Field(game.savedCharacterName))
      .Text("savedReservedName", Utf8Field(game.savedReservedName));
}
