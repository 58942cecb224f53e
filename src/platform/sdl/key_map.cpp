/*
 * Translates SDL scancodes and gamepad buttons into the codes the game, its dialogs and the
 * desktop act on, through one table and three switches that keep no state.
 */
#include "platform/sdl/key_map.h"

#include <cstring>

namespace {

struct KeyCode {
  SDL_Scancode scancode;
  BYTE dik;
};

// The keypad's Enter has a code of its own: holding it sets keys[0x9C] and leaves keys[0x1C] at 0.
constexpr KeyCode kGameKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
};

} // namespace

void MapKeyLevels(const Uint8 *sdlState, int sdlKeyCount, BYTE keys[256]) {
  std::memset(keys, 0, 256);
  for (const KeyCode &key : kGameKeys) {
    // With a count of 0 this test fails for every key, so all read as up and sdlState is not
    // touched.
    if (key.scancode < sdlKeyCount && sdlState[key.scancode])
      keys[key.dik] = 0x80;
  }
}

DialogKey DialogKeyFor(SDL_Scancode scancode) {
  switch (scancode) {
  case SDL_SCANCODE_RETURN:
  case SDL_SCANCODE_KP_ENTER:
    return DialogKey::Accept;
  case SDL_SCANCODE_ESCAPE:
    return DialogKey::Dismiss;
  default:
    return DialogKey::None;
  }
}

DialogKey DialogKeyForButton(Uint8 button) {
  switch (button) {
  case SDL_CONTROLLER_BUTTON_A:
    return DialogKey::Accept;
  case SDL_CONTROLLER_BUTTON_B:
    return DialogKey::Dismiss;
  default:
    return DialogKey::None;
  }
}

DesktopKey DesktopKeyFor(SDL_Scancode scancode) {
  switch (scancode) {
  case SDL_SCANCODE_F11:
    return DesktopKey::ToggleFullScreen;
  case SDL_SCANCODE_F12:
    return DesktopKey::Screenshot;
  default:
    return DesktopKey::None;
  }
}
