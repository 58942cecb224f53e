// The scenario reader, what the records do and the pages' text. The input is the first
// scenario file of a story: a new game starts, pages turn by clicks (over the answers of
// a choice page too), then the game saves and loads.
#include <cstdint>
#include <string_view>

#include "core/game_state.h"
#include "harness/fuzz_game.h"
#include "input/title_screen.h"
#include "platform/win32.h"
#include "save/save_file.h"

namespace {

constexpr int kTurns = 6;
constexpr int kTransitionFrames = 64;

// Inside the picture, away from the command bar: the text, then each answer's band.
constexpr WORD kClickPlaces[][2] = {{300, 200}, {300, 445}, {300, 470}, {300, 495}};

void Click(FuzzGame &run, const WORD (&place)[2]) {
  LPARAM at = MAKELPARAM(place[0], place[1]);
  PostMessageA(game.mainWindow, WM_MOUSEMOVE, 0, at);
  run.RunFrames(1);
  PostMessageA(game.mainWindow, WM_LBUTTONDOWN, 0, at);
  run.RunFrames(1);
  run.Settle(kTransitionFrames);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const FuzzStory story;
  story.Write("txt/scn01.txt", {reinterpret_cast<const char *>(data), size});
  FuzzGame run(story);
  if (!run.StartUp())
    return 0;
  StartNewGame();
  game.titleSelection = 1;
  run.Settle(kTransitionFrames);
  run.RunFrames(1);
  run.Settle(kTransitionFrames);
  for (int turn = 0; turn < kTurns; ++turn)
    Click(run, kClickPlaces[turn % 4]);
  WriteSaveFile();
  LoadSavedGame();
  run.Settle(kTransitionFrames);
  run.RunFrames(1);
  return 0;
}
