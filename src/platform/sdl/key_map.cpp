/*
 * Looks keys and buttons up in the HostKeys tables by linear search: the first binding with the
 * code wins, and an unbound code gives None.
 */
#include "platform/sdl/key_map.h"

#include <cstring>

namespace {

template <typename Code, typename Action>
Action Find(const std::vector<HostKeys::Binding<Code, Action>> &bindings, Code code, Action none) {
  for (const auto &binding : bindings)
    if (binding.code == code)
      return binding.action;
  return none;
}

} // namespace

void MapKeyLevels(const HostKeys &keys, const Uint8 *sdlState, int sdlKeyCount, BYTE levels[256]) {
  std::memset(levels, 0, 256);
  for (const auto &key : keys.game) {
    // Codes from sdlKeyCount on count as up, so a count of 0 leaves all levels 0. Levels are only
    // set here, so two keys may share one action.
    if (key.code < sdlKeyCount && sdlState[key.code])
      levels[key.action] = 0x80;
  }
}

DialogKey DialogKeyFor(const HostKeys &keys, SDL_Scancode scancode) {
  return Find(keys.dialogKeys, scancode, DialogKey::None);
}

DialogKey DialogKeyForButton(const HostKeys &keys, Uint8 button) {
  return Find(keys.dialogButtons, button, DialogKey::None);
}

DesktopKey DesktopKeyFor(const HostKeys &keys, SDL_Scancode scancode) {
  return Find(keys.desktop, scancode, DesktopKey::None);
}
