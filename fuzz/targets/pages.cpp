// The scenario reader, what the records do and the pages' text, lighter than `scenario`:
// pages turn by clicks with no frame between them (the transitions cut short, the answer
// taken as if the pointer were over it) and only the last page is drawn, so that
// many more files are read a second. The pictures are decoded once per process (the
// picture cache keeps them while their files stay unchanged) and the fonts are kept.
#include <cstdint>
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
  story.Write("txt/scn01.txt", {reinterpret_cast<const char *>(data), size});
  FuzzGame run(story);
  if (!run.StartUp())
    return 0;
  StartNewGame();
  game.titleSelection = 1;
  game.stage = 0;
  for (int turn = 0; turn < kTurns; ++turn)
    Click(run, turn);
  run.RunFrames(1);
  return 0;
}
