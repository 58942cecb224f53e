// F12: the picture on screen as a PNG file in the game directory's "screenshots"
// folder, named by the date and time.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/host.h"

// "2024-05-01_21-07-33.png", with "-2", "-3"... when that name is taken.
std::string ScreenshotName(const std::tm &localTime, int attempt);

// Writes the picture under `gameDirectory`/screenshots; the path, or nothing.
std::optional<std::string> SaveScreenshot(const std::string &gameDirectory,
                                          const PixelView &picture);
