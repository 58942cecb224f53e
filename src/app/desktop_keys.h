// Every key, gamepad button, wheel notch and mouse button of the desktop in one table:
// what it does, whether faithful play keeps it, and how F1's help and README.md's key
// table name it. The host's keys, the reader's inputs, the volume keys and the help are
// all read from it.
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "platform/sdl/key_map.h"
#include "reader/help_text.h"
#include "reader/reader.h"
#include "reader/sound_level.h"

struct KeyInput {
  enum class Kind : uint8_t {
    Scancode,      // a key where it is on the keyboard
    Symbol,        // a key by what it types in the keyboard's layout
    ShiftedSymbol, // that, with Shift held
    PadButton,
    Wheel, // +1 a notch away from the player, -1 towards
    Mouse, // a mouse button
  };
  Kind kind;
  int code;
};

// A key level the game reads, by its DirectInput code.
struct GameKey {
  BYTE dik;
  friend bool operator==(GameKey, GameKey) = default;
};

// The game's keys, a question box's, the desktop's own (F11, F12), the music's volume,
// and the reader comforts'.
using KeyAction = std::variant<GameKey, DialogKey, DesktopKey, VolumeKey, ReaderInput>;

struct KeyRow {
  KeyInput input;
  KeyAction action;
  bool faithful;          // on in faithful play too
  const HelpLine *help;   // the line of F1's help that lists it; null when none does
  const char *helpName;   // the input as that line names it
  const char *readmeName; // as README.md's key table names it; null when it does not
};

std::span<const KeyRow> DesktopKeys();
// The lines F1 shows, in order, UTF-8.
std::span<const HelpLine> DesktopHelp();

// The rows the host acts on itself.
HostKeys DesktopHostKeys();
// Nothing for a key that is no volume key.
std::optional<VolumeKey> VolumeKeyFor(const SDL_Keysym &key);
// What the reader makes of a key, pad button, wheel notch or mouse button; nothing
// when no row gives it a reader input.
std::optional<ReaderInput> ReaderInputFor(KeyInput input);
// F11 and F12: keys the reader leaves alone.
bool IsDesktopKey(SDL_Scancode scancode);
// How README.md names the first row that does `action`; empty when no row names it.
std::string ReadmeNameOf(const KeyAction &action);
