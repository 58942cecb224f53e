// The gamepads plugged in, each open while it is there, so that its buttons come as
// events.
#pragma once

#include <SDL.h>

#include <vector>

class GamePads {
public:
  GamePads() = default;
  ~GamePads();
  GamePads(const GamePads &) = delete;
  GamePads &operator=(const GamePads &) = delete;

  // Without a gamepad driver the keyboard and mouse are all there is.
  void Start();
  // Pads plugged in before the start are announced as added too.
  void Watch(const SDL_Event &event);

private:
  bool on_ = false;
  std::vector<SDL_GameController *> pads_;
};
