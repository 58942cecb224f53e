// The game's picture loader: the input is a .bmp file, loaded into a surface of its own
// size. The display stays up from one input to the next, and to the end of the process
// (torn down by static destructors it would outlive the platform's own records); each
// surface is released.
#include <cstdint>

#include "core/game_state.h"
#include "display/display_setup.h"
#include "harness/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const FuzzStory story;
  static FuzzGame &run = *new FuzzGame(story);
  static const bool up = run.StartUp();
  if (!up)
    return 0;
  story.Write("bmp/fuzz.bmp", {reinterpret_cast<const char *>(data), size});
  if (IDirectDrawSurface7 *surface = LoadBitmapSurface("bmp\\fuzz.bmp"))
    surface->Release();
  return 0;
}
