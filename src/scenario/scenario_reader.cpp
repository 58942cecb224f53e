#include "scenario/scenario_reader.h"

#include <cstdio>

#include "core/game_state.h"
#include "core/wrapping_int.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "scenario/record_rules.h"

namespace {

constexpr int kScenarioFileCount = 4;
constexpr const char *scenarioFileNames[kScenarioFileCount] = {"txt\\scn01.txt", "txt\\scn02.txt",
                                                               "txt\\scn03.txt", "txt\\scn04.txt"};

// A token longer than its field keeps what fits; the rest of it is passed over, so that
// the fields after it stay in step.
void SkipRestOfToken(FILE *file) {
  std::fscanf(file, "%*[^\t\n\v\f\r ]");
}

// The result of the read: EOF when the end of the file came before any token.
int ReadText(FILE *file, char *field) {
  int result = std::fscanf(file, "%64999s", field);
  if (result == 1)
    SkipRestOfToken(file);
  return result;
}

void ReadName(FILE *file, char *field) {
  if (std::fscanf(file, "%39s", field) == 1)
    SkipRestOfToken(file);
}

// A token that is not a number is left for the next field to take.
void ReadNumber(FILE *file, int32_t *field) {
  std::fscanf(file, "%d", field);
}

// "S" while a start is pending would hand "S" to the music loader: the name that is
// pending stays in musicName instead, so the start plays the file last named.
void KeepPendingMusicName(const char *musicBefore) {
  if (IsKeep(game.musicName) && game.musicChangePending == 1)
    StoreName(game.musicName, musicBefore);
}

// The eleven fields in file order. False when the file ended before the first of them.
bool ReadRecordFields() {
  FILE *file = game.scenarioFile;
  char musicBefore[kNameSize];
  StoreName(musicBefore, game.musicName);
  if (ReadText(file, game.text) == EOF)
    return false;
  ReadName(file, game.backgroundName);
  for (int32_t &count : game.branchSkip)
    ReadNumber(file, &count);
  ReadNumber(file, &game.reservedNumber);
  ReadNumber(file, &game.choiceCount);
  ReadName(file, game.characterName);
  ReadName(file, game.reservedName);
  ReadName(file, game.musicName);
  ReadNumber(file, &game.trailingNumber);
  KeepPendingMusicName(musicBefore);
  return true;
}

// A save file may hold any counter, and the opening counts its first record on top of it
// before the replay puts the count right.
void CountRecord() {
  game.recordIndex = WrappingAdd(game.recordIndex, 1);
}

// Closes the file that has ended and opens the one after it, if there is one.
void OpenFollowingFile() {
  std::fclose(game.scenarioFile);
  game.scenarioFile = nullptr;
  game.scenarioOpen = 0;
  game.scenarioIndex = WrappingAdd(game.scenarioIndex, 1);
  EnsureScenarioOpen();
}

void HandleEndOfFile() {
  game.recordIndex = 0;
  OpenFollowingFile();
  game.stage = 1;
}

// Nothing to read (the content has ended, or the file did not open): the last page
// stays, and the wipe runs over it again.
void HandleMissingStream() {
  game.scenarioIndex = WrappingAdd(game.scenarioIndex, 1);
  game.stage = 1;
}

} // namespace

int EnsureScenarioOpen() {
  if (game.scenarioOpen != 0)
    return 1;
  if (game.scenarioIndex >= 0 && game.scenarioIndex < kScenarioFileCount)
    OpenScenarioFile(game.scenarioIndex);
  game.scenarioOpen = 1;
  return 1;
}

int OpenScenarioFile(int index) {
  if (index < 0 || index >= kScenarioFileCount)
    return 0;
  game.scenarioFile = OpenGameFile(scenarioFileNames[index], "r");
  if (!game.scenarioFile) {
    MessageBoxA(game.mainWindow, "ファイルオープン失敗", "ウィンドウ", MB_OK);
    return 0;
  }
  // A file without a single token holds no page: it is passed over like one that has
  // ended, and nothing of it is applied or counted.
  if (!ReadRecordFields()) {
    OpenFollowingFile();
    return 1;
  }
  ApplyOpeningRecord();
  CountRecord();
  return 1;
}

void ReadNextRecord() {
  // An advance can come before the first play frame of a game has opened the file (a
  // click or Enter right after the wipe): the file's first record is then the next one.
  if (!game.scenarioFile && game.scenarioOpen == 0) {
    EnsureScenarioOpen();
    return;
  }
  if (!game.scenarioFile) {
    HandleMissingStream();
    return;
  }
  if (!ReadRecordFields()) {
    HandleEndOfFile();
    return;
  }
  ApplyNextRecord();
  if (game.fastForwarding == 0)
    CountRecord();
}
