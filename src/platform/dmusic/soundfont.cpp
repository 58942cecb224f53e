#include "platform/dmusic/soundfont.h"

#include <filesystem>

namespace {
std::string &ChosenSoundFont() {
  static std::string chosen;
  return chosen;
}
} // namespace

std::optional<std::string> FindSoundFont() {
  if (!ChosenSoundFont().empty()) {
    if (std::filesystem::is_regular_file(ChosenSoundFont()))
      return ChosenSoundFont();
    return std::nullopt;
  }
  for (const char *path :
       {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    if (std::filesystem::is_regular_file(path))
      return path;
  }
  return std::nullopt;
}

void UseSoundFont(const std::string &path) {
  ChosenSoundFont() = path;
}
