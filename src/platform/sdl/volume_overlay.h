// The music's volume shown for a second over the picture after the player changes it:
// ten bars in the picture's top right corner, lit up to the level, red while muted, and
// under them the per cent, or 消音 while muted.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/canvas/offscreen_canvas.h"
#include "platform/sdl/letterbox.h"

class VolumeOverlay {
public:
  static constexpr uint64_t kShownMs = 1000;

  void Show(int volume, bool mute, uint64_t now);
  bool Showing(uint64_t now) const { return until_ > now; }
  // True once when the second is over: the picture is to be drawn again without it.
  bool JustEnded(uint64_t now);
  // Over `area`, the picture's place in the output.
  void Draw(SDL_Renderer *renderer, const PixelRect &area, uint64_t now);

private:
  // The words under the bars, white on black, drawn in the game's font.
  void DrawWords(SDL_Renderer *renderer, const SDL_Rect &place);

  int volume_ = 0;
  bool mute_ = false;
  uint64_t until_ = 0;
  bool drawn_ = false;
  std::unique_ptr<OffscreenCanvas> words_; // made with the first words
  bool wordsChanged_ = false;
};
