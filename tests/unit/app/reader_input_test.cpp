/*
 * Checks how SDL events become the reader's inputs, and which events are none of the reader's
 * business. Small builders make an event of each kind, and the table pairs such events with the
 * input expected from ReaderEventFor, or with nothing. A last test looks at the key number an
 * event carries, by which a release is matched to its press.
 */
#include "app/reader_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// SDL_Event is a union, so it is zeroed first and only the fields of its own kind are filled in.
// The symbol stays zero here, so such an event can be told only by its scancode.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.key.type = type;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// A key as it types in the keyboard's layout too.
SDL_Event Typed(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE) {
  // Adds the symbol and modifiers to a plain key press, for keys that are recognised by the
  // character they type and not by their place on the keyboard.
  SDL_Event event = Key(SDL_KEYDOWN, scancode);
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.cbutton.type = type;
  event.cbutton.button = button;
  return event;
}

// SDL reports a flipped wheel with the sign of y reversed, so the direction is needed to read y: 1
// is WheelUp when normal and WheelDown when flipped. A y of 0 means no vertical turn and gives no
// input.
SDL_Event Wheel(int y, Uint32 direction) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = direction;
  return event;
}

SDL_Event Mouse(Uint8 button) {
  SDL_Event event{};
  event.button.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  return event;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// An empty input means that ReaderEventFor must return nothing, which is not the same as OtherKey:
// an unlisted key such as Q still counts as a key press.
struct EventCase {
  std::string name;
  SDL_Event event;
  std::optional<ReaderInput> input;
};

class ReaderInputTable : public testing::TestWithParam<EventCase> {};

TEST_P(ReaderInputTable, NamesTheInput) {
  const std::optional<ReaderEvent> got = ReaderEventFor(GetParam().event);
  // Compared first and fatally, so that neither optional is dereferenced when only one of them
  // holds a value.
  ASSERT_EQ(got.has_value(), GetParam().input.has_value());
  if (got) {
    EXPECT_EQ(got->input, *GetParam().input);
  }
}

// Some rows work in pairs, and changing one weakens the other. Return gives Enter when pressed but
// nothing when it repeats. The semicolon key gives nothing with Shift, where it types a plus on a
// Japanese layout, but is OtherKey without it. Releases give KeyUp whatever the key or pad button,
// except for Ctrl, which has CtrlUp.
INSTANTIATE_TEST_SUITE_P(
    Events, ReaderInputTable,
    testing::Values(
        EventCase{"Return", Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), ReaderInput::Enter},
        EventCase{"RepeatIsTheReadersToPace", Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, true),
                  std::nullopt},
        EventCase{"ReleaseOfAnyKey", Key(SDL_KEYUP, SDL_SCANCODE_SPACE), ReaderInput::KeyUp},
        EventCase{"RightCtrlRelease", Key(SDL_KEYUP, SDL_SCANCODE_RCTRL), ReaderInput::CtrlUp},
        EventCase{"FullScreenKeyIsTheDesktops", Key(SDL_KEYDOWN, SDL_SCANCODE_F11), std::nullopt},
        EventCase{"UnlistedKey", Key(SDL_KEYDOWN, SDL_SCANCODE_Q), ReaderInput::OtherKey},
        EventCase{"PadA", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                  ReaderInput::Enter},
        EventCase{"PadB", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                  ReaderInput::BacklogButton},
        EventCase{"PadRelease", Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP),
                  ReaderInput::KeyUp},
        EventCase{"PadButtonWithNoUse", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
                  std::nullopt},
        EventCase{"PadUnplugged", OfType(SDL_CONTROLLERDEVICEREMOVED), ReaderInput::FocusLost},
        EventCase{"WheelAway", Wheel(1, SDL_MOUSEWHEEL_NORMAL), ReaderInput::WheelUp},
        EventCase{"FlippedWheelAway", Wheel(1, SDL_MOUSEWHEEL_FLIPPED), ReaderInput::WheelDown},
        EventCase{"SidewaysWheel", Wheel(0, SDL_MOUSEWHEEL_NORMAL), std::nullopt},
        EventCase{"LeftButton", Mouse(SDL_BUTTON_LEFT), ReaderInput::Click},
        EventCase{"RightButton", Mouse(SDL_BUTTON_RIGHT), ReaderInput::RightClick},
        EventCase{"MiddleButton", Mouse(SDL_BUTTON_MIDDLE), ReaderInput::HideKey},
        EventCase{"H", Key(SDL_KEYDOWN, SDL_SCANCODE_H), ReaderInput::HideKey},
        // The volume keys are the desktop's: auto-advance and the help never hear of them.
        EventCase{"Softer", Typed(SDL_SCANCODE_MINUS, SDLK_MINUS), std::nullopt},
        EventCase{"Mute", Typed(SDL_SCANCODE_M, SDLK_m), std::nullopt},
        EventCase{"LouderOnAJapaneseKeyboard",
                  Typed(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LSHIFT), std::nullopt},
        EventCase{"SemicolonUnshifted", Typed(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON),
                  ReaderInput::OtherKey},
        EventCase{"CloseButton", Window(SDL_WINDOWEVENT_CLOSE), ReaderInput::Close},
        EventCase{"FocusLost", Window(SDL_WINDOWEVENT_FOCUS_LOST), ReaderInput::FocusLost},
        EventCase{"WindowMoved", Window(SDL_WINDOWEVENT_MOVED), std::nullopt}),
    [](const testing::TestParamInfo<EventCase> &info) { return info.param.name; });

// A release finds its press by the key: the same for a key's two events, and no pad
// button shares one with a key.
TEST(ReaderInputKeys, ReleasesCarryThePressesKeyAndPadButtonsAreNoScancode) {
  const auto press = ReaderEventFor(Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
  const auto release = ReaderEventFor(Key(SDL_KEYUP, SDL_SCANCODE_DOWN));
  // Both must hold an event before their keys are read.
  ASSERT_TRUE(press && release);
  EXPECT_EQ(press->key, release->key);

  const auto padPress =
      ReaderEventFor(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  const auto padRelease =
      ReaderEventFor(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  ASSERT_TRUE(padPress && padRelease);
  EXPECT_EQ(padPress->key, padRelease->key);
  // Scancodes lie below SDL_NUM_SCANCODES, so a pad key at or above it cannot equal a keyboard
  // key. Without that gap, letting go of a pad button could end the press of a key.
  EXPECT_GE(padPress->key, SDL_NUM_SCANCODES);
}

} // namespace
