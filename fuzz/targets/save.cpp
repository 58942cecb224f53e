// Loading the save file. The input is "save\save.txt" of a story of four files with
// pictures, a character, music names and a choice: the game starts up (reading the save
// for the title), loads the saved game and turns a page.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "harness/fuzz_game.h"
#include "platform/win32.h"
#include "save/save_file.h"

namespace {

constexpr int kTransitionFrames = 64;

// The markers are Shift-JIS: "＾" (81 4F) on the choice page, "＠" (81 97) on the
// picture-only page.
const FuzzStory &Story() {
  static const FuzzStory story;
  static const bool written = [] {
    story.Write("txt/scn01.txt", "one bmp\\a.bmp 0 0 0 0 0 E E midi\\a.mid 0\n"
                                 "two S 0 0 0 0 0 bmp\\b.bmp E S 0\n"
                                 "choose\x81\x4F S 1 0 0 0 2 S E S 0\n"
                                 "first S 0 0 0 0 0 E E E 0\n"
                                 "second bmp\\b.bmp 0 0 0 0 0 S E midi\\a.mid 0\n");
    story.Write("txt/scn02.txt", "three S 0 0 0 0 0 S E S 0\nfour bmp\\a.bmp 0 0 0 0 0 E E S 0\n");
    story.Write("txt/scn03.txt", "five\x81\x97 bmp\\b.bmp 0 0 0 0 0 E E S 0\n");
    return true;
  }();
  (void)written;
  return story;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const FuzzStory &story = Story();
  story.Write("save/save.txt", {reinterpret_cast<const char *>(data), size});
  FuzzGame run(story);
  if (!run.StartUp())
    return 0;
  game.inGame = 1;
  game.titleSelection = 1;
  LoadSavedGame();
  run.Settle(kTransitionFrames);
  run.RunFrames(1);
  LPARAM text = MAKELPARAM(300, 200);
  PostMessageA(game.mainWindow, WM_LBUTTONDOWN, 0, text);
  run.RunFrames(1);
  run.Settle(kTransitionFrames);
  run.RunFrames(1);
  return 0;
}
