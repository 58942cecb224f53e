/*
 * Holds the last volume shown and draws it as a panel of bars and words until its time runs out.
 * Show sets the level and the end time, Draw paints nothing once that has passed, and JustEnded
 * then reports the end once. All three must be given times from the same millisecond clock. The
 * words are rendered to a canvas only after a Show, then copied to the renderer at each draw.
 */
#include "platform/sdl/volume_overlay.h"

#include <algorithm>
#include <string>

#include "platform/encoding.h"

namespace {

constexpr int kWordsWidth = 116;
constexpr int kWordsHeight = 22;
constexpr int kWordsFont = 18;

} // namespace

void VolumeOverlay::Show(int volume, bool mute, uint64_t now) {
  volume_ = volume;
  mute_ = mute;
  // Another change while the panel is up starts the full time again.
  until_ = now + kShownMs;
  drawn_ = true;
  wordsChanged_ = true;
}

bool VolumeOverlay::JustEnded(uint64_t now) {
  // Shown at 5000, the panel ends at 6000 exactly: the first call from then on returns true, later
  // ones false until the next Show.
  if (!drawn_ || Showing(now))
    return false;
  drawn_ = false;
  return true;
}

void VolumeOverlay::Draw(SDL_Renderer *renderer, const PixelRect &area, uint64_t now) {
  if (!Showing(now))
    return;
  // Sized in picture pixels, scaled with the picture.
  const double scale = static_cast<double>(area.width) / kPictureWidth;
  auto px = [scale](int picturePixels) {
    // At least one pixel, so that bars and gaps do not vanish in a very small window.
    return std::max(1, static_cast<int>(picturePixels * scale));
  };
  const int bars = 10, barWidth = px(8), gap = px(4), tallest = px(40), margin = px(16);
  // A gap before each bar and one after the last: at scale 1 that is 10 * 12 + 4 = 124, wide
  // enough for the 116 of the words.
  const int panelWidth = bars * (barWidth + gap) + gap;
  const int panelHeight = tallest + 2 * gap + px(kWordsHeight);
  const SDL_Rect panel{area.x + area.width - margin - panelWidth, area.y + margin, panelWidth,
                       panelHeight};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 170);
  SDL_RenderFillRect(renderer, &panel);
  // Rounded to the nearest ten: 44 lights four bars, 45 five, and anything under 5 none.
  const int lit = (volume_ + 5) / 10;
  for (int bar = 0; bar < bars; ++bar) {
    const int height = std::max(1, tallest * (bar + 1) / bars);
    // The top moves down by what the bar lacks in height, so all bars stand on one line.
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
  // The blend mode is the renderer's own state and would carry over into later drawing.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  DrawWords(renderer, {panel.x + (panelWidth - px(kWordsWidth)) / 2, panel.y + gap + tallest + gap,
                       px(kWordsWidth), px(kWordsHeight)});
}

// Added to the panel: the canvas's black adds nothing, the white letters light it.
void VolumeOverlay::DrawWords(SDL_Renderer *renderer, const SDL_Rect &place) {
  if (!words_)
    words_ = std::make_unique<OffscreenCanvas>(kWordsWidth, kWordsHeight);
  // Without a canvas the bars still appear, just with no words below them.
  if (!words_->Ready())
    return;
  if (wordsChanged_) {
    const std::string words =
        Utf8ToCp932(mute_ ? "消音" : std::to_string(volume_) + "%").value_or("");
    const HFONT font = words_->GameFont(kWordsFont);
    // The canvas is kept between changes, so the old words must be wiped first.
    words_->Fill({0, 0, kWordsWidth, kWordsHeight}, 0);
    const SIZE size = words_->Measure(font, words);
    words_->Text(font, 0xFFFFFF, (kWordsWidth - size.cx) / 2, (kWordsHeight - size.cy) / 2, words);
    wordsChanged_ = false;
  }
  // Made for each present of the second it shows: a texture kept would outlive its renderer.
  const PixelView view = words_->View();
  SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                           SDL_TEXTUREACCESS_STATIC, kWordsWidth, kWordsHeight);
  if (!texture)
    return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  SDL_UpdateTexture(texture, nullptr, view.pixels, view.pitch * 2);
  SDL_RenderCopy(renderer, texture, nullptr, &place);
  SDL_DestroyTexture(texture);
}
