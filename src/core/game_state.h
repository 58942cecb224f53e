// The one record of the game's variables. Every routine reads and writes its fields
// directly. Each field says what ResetToTitle does to it: "reset" gives the value
// stored, "kept" means the reset leaves it alone.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/win_types.h"

constexpr int kTextSize = 65000; // 64999 bytes and the terminator
constexpr int kNameSize = 40;    // 39 bytes and the terminator

struct GameState {
  // The scenario record on screen, in file order.
  char text[kTextSize] = {};           // kept
  char backgroundName[kNameSize] = {}; // reset: "bmp\title.bmp"
  int32_t branchSkip[3] = {};          // kept
  int32_t reservedNumber = 0;          // kept; read and never used
  int32_t choiceCount = 0;             // kept
  char characterName[kNameSize] = {};  // reset: "E"
  char reservedName[kNameSize] = {};   // reset: "E"; read and never used
  char musicName[kNameSize] = {};      // reset: "midi\title.mid"
  int32_t trailingNumber = 0;          // kept; read and never used

  // What a save writes.
  char savedBackgroundName[kNameSize] = {}; // reset: copy of backgroundName
  char savedCharacterName[kNameSize] = {};  // reset: copy of characterName
  char savedReservedName[kNameSize] = {};   // reset: copy of reservedName
  char currentMusicName[kNameSize] = {};    // reset: copy of musicName

  // Flow of the game.
  uint8_t inGame = 0;               // reset: 0
  uint8_t titleSelection = 0;       // reset: 0
  uint8_t stage = 0;                // kept: the return to the title sets 5 before the reset
  int32_t scenarioIndex = 0;        // reset: 0
  int32_t scenarioOpen = 0;         // reset: 0
  FILE *scenarioFile = nullptr;     // reset: closed, null
  int32_t recordIndex = 0;          // reset: 0
  uint8_t fastForwarding = 0;       // kept
  uint8_t swallowNextClick = 0;     // reset: 0 (so a new game never starts swallowing)
  uint8_t choiceMode = 0;           // reset: 0 (so a new game never starts on a choice)
  int32_t selectedChoice = 0;       // reset: 0
  int32_t pictureOnly = 0;          // reset: 0
  uint8_t pictureOnlySeen = 0;      // reset: 0
  uint8_t windowHidden = 0;         // reset: 0
  uint8_t skipMode = 0;             // reset: 0
  uint8_t returnToTitlePending = 0; // kept: set after the reset, cleared after the next
  int32_t extraItemEnabled = 0;     // kept: the one value of the save file the title uses
  uint8_t musicChangePending = 1;   // reset: 1, so the title music starts

  // Timed stages.
  uint8_t stepArmed = 0;          // kept
  DWORD stepDeadline = 0;         // kept
  int32_t transitionProgress = 0; // kept
  uint8_t flashStep = 0;          // kept
  int32_t flashInterval = 25;     // kept
  int32_t lastBitmapWidth = 0;    // reset: 0
  int32_t lastBitmapHeight = 0;   // reset: 0

  // Input and handles.
  int32_t mouseX = 0;                 // kept
  int32_t mouseY = 0;                 // kept
  uint8_t keyEnter = 0;               // kept
  uint8_t keyTab = 0;                 // kept
  uint8_t keyEscape = 0;              // kept
  HWND mainWindow = nullptr;          // kept
  HINSTANCE moduleInstance = nullptr; // kept
  FILE *saveFile = nullptr;           // kept
  char glyph[3] = {};                 // kept
};

extern GameState game;

// Copies a name into a name field, at most 39 bytes and the terminator.
void StoreName(char *field, const char *value);

// Back to the title screen: closes the scenario stream and stores the reset values. Called
// at start-up, before a new save file is written, and by the return to the title and the
// flash that ends it.
void ResetToTitle();
