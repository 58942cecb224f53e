/*
 * Checks the tables that turn SDL scancodes and controller buttons into DirectInput key levels,
 * dialog keys and desktop keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/key_map.h"

namespace {

TEST(SdlKeyMap, GameKeysBecomeTheirDirectInputCodes) {
  const struct {
    SDL_Scancode key;
    int dik;
  } cases[] = {{SDL_SCANCODE_RETURN, 0x1C},
               {SDL_SCANCODE_TAB, 0x0F},
               {SDL_SCANCODE_ESCAPE, 0x01},
               {SDL_SCANCODE_KP_ENTER, 0x9C}};
  for (const auto &c : cases) {
    std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
    state[c.key] = 1;
    // Left unset on purpose: MapKeyLevels has to write all 256 entries, the zeros included.
    BYTE keys[256];
    MapKeyLevels(state.data(), SDL_NUM_SCANCODES, keys);
    // Looks at every code, so a key that also set a second one would fail. 0x80 is the bit
    // DirectInput sets for a key that is down.
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(keys[code], code == c.dik ? 0x80 : 0) << "scancode " << c.key << " code " << code;
  }
}

TEST(SdlKeyMap, OtherKeysAndAnUnfocusedWindowGiveNothing) {
  // Every key is down except the four that the game uses.
  std::vector<Uint8> state(SDL_NUM_SCANCODES, 1);
  state[SDL_SCANCODE_RETURN] = state[SDL_SCANCODE_TAB] = state[SDL_SCANCODE_ESCAPE] = 0;
  state[SDL_SCANCODE_KP_ENTER] = 0;
  BYTE keys[256];
  MapKeyLevels(state.data(), SDL_NUM_SCANCODES, keys);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(keys[code], 0) << code;

  std::fill(state.begin(), state.end(), 1);
  // A count of zero means no key state to read. All keys are down in the array, yet the result
  // must be all zeros, not levels left from before.
  MapKeyLevels(state.data(), 0, keys);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(keys[code], 0) << code;
}

// Each table knows only its own keys: Return means Accept in a dialog but nothing to the desktop,
// and Tab isn't a dialog key here.
TEST(SdlKeyMap, DialogAndDesktopKeys) {
  EXPECT_EQ(DialogKeyFor(SDL_SCANCODE_RETURN), DialogKey::Accept);
  EXPECT_EQ(DialogKeyFor(SDL_SCANCODE_KP_ENTER), DialogKey::Accept);
  EXPECT_EQ(DialogKeyFor(SDL_SCANCODE_ESCAPE), DialogKey::Dismiss);
  EXPECT_EQ(DialogKeyFor(SDL_SCANCODE_TAB), DialogKey::None);
  EXPECT_EQ(DialogKeyForButton(SDL_CONTROLLER_BUTTON_A), DialogKey::Accept);
  EXPECT_EQ(DialogKeyForButton(SDL_CONTROLLER_BUTTON_B), DialogKey::Dismiss);
  EXPECT_EQ(DialogKeyForButton(SDL_CONTROLLER_BUTTON_START), DialogKey::None);
  EXPECT_EQ(DesktopKeyFor(SDL_SCANCODE_F11), DesktopKey::ToggleFullScreen);
  EXPECT_EQ(DesktopKeyFor(SDL_SCANCODE_F12), DesktopKey::Screenshot);
  EXPECT_EQ(DesktopKeyFor(SDL_SCANCODE_RETURN), DesktopKey::None);
}

} // namespace
