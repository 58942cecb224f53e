/*
 * Draws whole pictures onto the back buffer, each scaled to a set rectangle. The public functions
 * only choose picture, rectangle and flags; DrawLayer does the blit. Nothing is flipped here, so
 * the caller decides the stacking by its order of calls and then shows the result.
 */
#include "display/layers.h"

#include "display/display_setup.h"
#include "display/screen_layout.h"

namespace {

constexpr DWORD kOpaque = DDBLT_WAIT;
constexpr DWORD kKeyed = DDBLT_WAIT | DDBLT_KEYSRC;

// The whole picture, scaled to the layer's rectangle; a missing picture draws nothing.
void DrawLayer(IDirectDrawSurface7 *surface, int top, int bottom, int right, int left,
               DWORD flags) {
  ScreenLayout layout = MakeLayout();
  SetLayoutRect(layout, top, bottom, right, left);
  RECT destination = LayoutRect(layout);
  if (surface && backBuffer)
    backBuffer->Blt(&destination, surface, nullptr, flags, nullptr);
}

} // namespace

void DrawBackground() {
  DrawLayer(backgroundSurface, 0, kPictureHeight, kPictureWidth, 0, kOpaque);
}

void DrawCharacter() {
  DrawLayer(characterSurface, 28, 600, 602, 198, kKeyed);
}

void DrawMessageWindow() {
  DrawLayer(windowSurface, 425, 575, 750, 50, kKeyed);
}

void DrawChoiceHighlight(int offset) {
  // Arguments run top, bottom, right, left. An offset of 26 puts the bar at y 465 to 490.
  DrawLayer(choiceBarSurface, 439 + offset, 464 + offset, 627, 57, kKeyed);
}
