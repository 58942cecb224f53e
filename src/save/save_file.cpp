#include "save/save_file.h"

#include "core/game_state.h"
#include "core/wrapping_int.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "scenario/record_rules.h"
#include "scenario/scenario_reader.h"

namespace {

void ReportOpenFailure() {
  MessageBoxA(game.mainWindow, "ファイルオープン失敗", "ウィンドウ", MB_OK);
}

void ReportNotCreated() {
  MessageBoxA(nullptr,
              "セーブデータが作成されませんでした。シナリオデータが無いか、ファイル名が違います",
              "初期", MB_OK);
}

void WriteFields(FILE *file, int counter) {
  std::fputs(SaveFileText(counter).c_str(), file);
}

// A name of at most 39 bytes; the rest of a longer token is passed over so that the
// fields after it stay in step.
bool ReadName(FILE *file, char *field) {
  if (std::fscanf(file, "%39s", field) != 1)
    return false;
  std::fscanf(file, "%*[^\t\n\v\f\r ]");
  return true;
}

// Fields that cannot be converted keep their values, and so do all after them.
void ReadFields(FILE *file) {
  if (std::fscanf(file, "%d", &game.recordIndex) != 1)
    return;
  if (std::fscanf(file, "%d", &game.scenarioIndex) != 1)
    return;
  char *names[] = {game.savedBackgroundName, game.savedCharacterName, game.savedReservedName,
                   game.currentMusicName};
  for (char *name : names)
    if (!ReadName(file, name))
      return;
  std::fscanf(file, "%d", &game.extraItemEnabled);
}

// Whether the open scenario file still holds a token.
bool RecordAhead() {
  FILE *file = game.scenarioFile;
  if (!file)
    return false;
  int c;
  do
    c = std::fgetc(file);
  while (c == ' ' || (c >= '\t' && c <= '\r'));
  if (c == EOF)
    return false;
  std::ungetc(c, file);
  return true;
}

// Reads the saved counter's records without counting them, but never past the end of
// the file: a counter from other scenario files shows the last page of this one.
void ReplaySavedRecords(int counter) {
  int replayed = 0;
  while (replayed < counter && RecordAhead()) {
    ReadNextRecord();
    ++replayed;
  }
  if (game.scenarioFile && replayed < counter)
    game.recordIndex = replayed + 1;
  else if (game.scenarioFile && counter < -1)
    game.recordIndex = 1;
}

} // namespace

std::string SaveFileText(int counter) {
  std::string text = std::to_string(counter) + ' ' + std::to_string(game.scenarioIndex) + ' ';
  for (const char *name : {game.savedBackgroundName, game.savedCharacterName,
                           game.savedReservedName, game.currentMusicName})
    text.append(name).append(" ");
  return text + std::to_string(game.extraItemEnabled);
}

int CheckSaveFileAtStartup() {
  game.saveFile = OpenGameFile(kSaveFileName, "r", kMaxSaveFileBytes);
  if (!game.saveFile) {
    game.saveFile = OpenGameFile(kSaveFileName, "w");
    if (!game.saveFile) {
      ReportNotCreated();
      return 1;
    }
    ResetToTitle();
    StoreName(game.currentMusicName, "midi\\classic.MIDI");
    WriteFields(game.saveFile, game.recordIndex);
    int closed = std::fclose(game.saveFile);
    game.saveFile = nullptr;
    // A full disk, or a directory in the file's place, fails only here.
    if (closed != 0) {
      ReportNotCreated();
      return 1;
    }
    game.saveFile = OpenGameFile(kSaveFileName, "r", kMaxSaveFileBytes);
    if (!game.saveFile)
      return 1;
  }
  ReadFields(game.saveFile);
  std::fclose(game.saveFile);
  game.saveFile = nullptr;
  return 1;
}

int WriteSaveFile() {
  game.saveFile = OpenGameFile(kSaveFileName, "w");
  if (!game.saveFile) {
    ReportOpenFailure();
    return 0;
  }
  WriteFields(game.saveFile, WrappingAdd(game.recordIndex, -1));
  int closed = std::fclose(game.saveFile);
  game.saveFile = nullptr;
  if (closed != 0) {
    // The old save is still there; the player must know this one did not happen.
    ReportOpenFailure();
    return 0;
  }
  return 1;
}

int LoadSavedGame() {
  // Opened first, so that a save that cannot be read leaves the game as it was.
  game.saveFile = OpenGameFile(kSaveFileName, "r", kMaxSaveFileBytes);
  if (!game.saveFile) {
    ReportOpenFailure();
    return 0;
  }
  if (game.scenarioFile)
    std::fclose(game.scenarioFile);
  game.scenarioFile = nullptr;
  game.scenarioOpen = 0;
  game.swallowNextClick = 1;
  game.fastForwarding = 1;

  ReadFields(game.saveFile);
  int counter = game.recordIndex;
  char savedMusicName[kNameSize];
  StoreName(savedMusicName, game.currentMusicName);
  EnsureScenarioOpen();
  ReplaySavedRecords(counter);
  std::fclose(game.saveFile);
  game.saveFile = nullptr;

  StoreName(game.backgroundName, game.savedBackgroundName);
  StoreName(game.characterName, game.savedCharacterName);
  StoreName(game.reservedName, game.savedReservedName);
  StoreName(game.musicName, savedMusicName);
  ApplyMusicRule();
  game.stage = 5;
  ApplyCharacterRule();
  game.choiceMode = 0;
  game.fastForwarding = 0;
  return 1;
}
