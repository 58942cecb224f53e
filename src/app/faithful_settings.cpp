/*
 * Puts the settings screen between the window's events and the game. While it is open, pointer
 * motion and events with a reader input stop here; once it closes, AdjustKeys hides the keys still
 * down.
 */
#include "app/faithful_settings.h"

#include "app/desktop_keys.h"
#include "app/reader_input.h"
#include "reader/screen_keys.h"

FaithfulSettings::FaithfulSettings(ComfortHost &host, SettingsAccess &settings)
    : host_(host), screen_(settings), painter_(DesktopHelp()) {}

bool FaithfulSettings::TakeEvent(const SDL_Event &event) {
  if (!screen_.IsOpen())
    return false;
  if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN) {
    // The screen learns the place first; a button press then goes on below as an input.
    const PicturePoint point = host_.PointerInPicture();
    screen_.PointerAt(point.x, point.y);
    if (event.type == SDL_MOUSEMOTION)
      return true;
  }
  const std::optional<ReaderEvent> input = ReaderEventFor(event);
  if (!input)
    return false;
  // The close button closes the screen and goes on to the game.
  if (input->input == ReaderInput::Close) {
    Close();
    return false;
  }
  if (const std::optional<ScreenKey> key = ScreenKeyFor(input->input)) {
    screen_.Press(*key);
    justClosed_ = !screen_.IsOpen();
  }
  return true;
}

void FaithfulSettings::AdjustKeys(BYTE keys[256]) {
  for (int code = 0; code < 256; ++code) {
    const bool down = (keys[code] & 0x80) != 0;
    // Escape closes the screen while down: it is hidden from the game at each call until let go,
    // and its next press passes, justClosed_ being false by then.
    held_[code] = down && (held_[code] || justClosed_);
    if (held_[code])
      keys[code] = 0;
  }
  justClosed_ = false;
}

void FaithfulSettings::SettingsKey() {
  if (screen_.IsOpen())
    Close();
  else
    screen_.Open();
}

void FaithfulSettings::Close() {
  screen_.Press(ScreenKey::Close);
  justClosed_ = true;
}

PixelView FaithfulSettings::DrawOver(const PixelView &picture) {
  drawn_ = screen_.Revision();
  return painter_.Paint(picture, screen_);
}
