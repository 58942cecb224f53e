/*
 * Opens each controller SDL announces and closes it when it is removed or, for those left, at
 * destruction, before the subsystem itself is shut down.
 */
#include "platform/sdl/game_pads.h"

GamePads::~GamePads() {
  for (SDL_GameController *pad : pads_)
    SDL_GameControllerClose(pad);
  if (on_)
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::Start() {
  on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GamePads::Watch(const SDL_Event &event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController *pad = SDL_GameControllerOpen(event.cdevice.which))
      pads_.push_back(pad);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // For a removal `which` is an instance ID, not the device index that an addition carries.
    SDL_GameController *gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
    std::erase(pads_, gone);
    if (gone)
      SDL_GameControllerClose(gone);
  }
}
