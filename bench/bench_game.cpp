/*
 * Builds a story directory of generated bitmaps and brings the global `game` up in it. The
 * constructor resets the shared state before it writes the pictures; Start then creates the window
 * first, because the display is initialised on `game.mainWindow`.
 */
#include "bench_game.h"

#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "input/keyboard.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "support/bmp_writer.h"

uint32_t KeyedColour(uint32_t rgb, int x, int y) {
  // The sum is the condition: (0, 0) gives 0, while (1, 0) and (0, 1) give rgb.
  return x + y ? rgb : 0u;
}

BenchGame::BenchGame() {
  InstallHost(&host);
  ResetWindowing();
  game = GameState{};
  auto keyed = [](uint32_t rgb) { return [rgb](int x, int y) { return KeyedColour(rgb, x, y); }; };
  for (const char *name : {"bmp/MW.bmp", "bmp/bar.bmp", "bmp/white1.bmp", "bmp/white2.bmp",
                           "bmp/black2.bmp", "bmp/black3.bmp"})
    dir.Write(name, EncodeBmp24(700, 150, keyed(0x336699)));
  dir.Write("bmp/titlemsg.bmp", EncodeBmp24(444, 17, keyed(0xFFFFFF)));
  dir.Write("bmp/title.bmp", EncodeBmp24(800, 600, [](int x, int y) { return uint32_t(x * y); }));
  dir.Write("bmp/black.bmp", EncodeBmp24(800, 600, keyed(0)));
  SetGameDirectory(dir.path());
}

BenchGame::~BenchGame() {
  ReleaseAll();
  ResetWindowing();
}

void BenchGame::Start() {
  game.moduleInstance = ProgramInstance();
  ResetToTitle();
  CreateMainWindow(ProgramInstance(), SW_SHOW);
  InitDisplay(game.mainWindow);
  InitKeyboard();
}
