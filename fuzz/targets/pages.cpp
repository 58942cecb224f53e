// The scenario reader, what the records do and the pages' text, lighter than `scenario`:
// the game starts up once per process and each input begins from the game state it had
// then (the display keeps the last input's pictures: the pictures are decoded once per
// process, the fonts kept); pages turn by clicks with no frame between them (the
// transitions cut short, the answer taken as if the pointer were over it) and only the
// last page is drawn, so that many more files are read a second. What the game keeps
// from one input to the next (pictures, glyphs) is not a leak here: it runs with
// -detect_leaks=0, and the other targets look for leaks.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/game_state.h"
#include "harness/fuzz_game.h"
#include "input/title_screen.h"
#include "platform/win32.h"

namespace {

constexpr int kTurns = 8;

// A click inside the picture, on answer `turn % 4` (none, 1, 2 or 3) of a choice page.
void Click(FuzzGame &run, int turn) {
  game.selectedChoice = game.choiceMode ? turn % 4 : 0;
  PostMessageA(game.mainWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 200));
  run.HandleMessages();
  game.stage = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const FuzzStory story;
  // Never torn down: the layer's own statics may go first at exit.
  static FuzzGame &run = *new FuzzGame(story);
  static const bool started = run.StartUp();
  static const GameState afterStartUp = game;
  if (!started)
    return 0;
  game = afterStartUp;
  story.Write("txt/scn01.txt", {reinterpret_cast<const char *>(data), size});
  StartNewGame();
  game.titleSelection = 1;
  game.stage = 0;
  for (int turn = 0; turn < kTurns; ++turn)
    Click(run, turn);
  run.RunFrames(1);
  // Nothing of this input for the next: its stream, its messages.
  if (game.scenarioFile)
    std::fclose(game.scenarioFile);
  game.scenarioFile = nullptr;
  run.HandleMessages();
  return 0;
}
