#include "platform/sdl/volume_overlay.h"

#include <algorithm>

void VolumeOverlay::Show(int volume, bool mute, uint64_t now) {
  volume_ = volume;
  mute_ = mute;
  until_ = now + kShownMs;
  drawn_ = true;
}

bool VolumeOverlay::JustEnded(uint64_t now) {
  if (!drawn_ || Showing(now))
    return false;
  drawn_ = false;
  return true;
}

void VolumeOverlay::Draw(SDL_Renderer *renderer, const PixelRect &area, uint64_t now) const {
  if (!Showing(now))
    return;
  // Sized in picture pixels, scaled with the picture.
  const double scale = static_cast<double>(area.width) / kPictureWidth;
  auto px = [scale](int picturePixels) {
    return std::max(1, static_cast<int>(picturePixels * scale));
  };
  const int bars = 10, barWidth = px(8), gap = px(4), tallest = px(40), margin = px(16);
  const int panelWidth = bars * (barWidth + gap) + gap, panelHeight = tallest + 2 * gap;
  const SDL_Rect panel{area.x + area.width - margin - panelWidth, area.y + margin, panelWidth,
                       panelHeight};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 170);
  SDL_RenderFillRect(renderer, &panel);
  const int lit = (volume_ + 5) / 10;
  for (int bar = 0; bar < bars; ++bar) {
    const int height = std::max(1, tallest * (bar + 1) / bars);
    const SDL_Rect rect{panel.x + gap + bar * (barWidth + gap), panel.y + gap + tallest - height,
                        barWidth, height};
    if (bar >= lit)
      SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
    else if (mute_)
      SDL_SetRenderDrawColor(renderer, 200, 60, 60, 255);
    else
      SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
    SDL_RenderFillRect(renderer, &rect);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}
