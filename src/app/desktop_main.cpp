/*
 * Runs one desktop session: merges the stored settings with the command line, builds the host and
 * its hooks, starts it and hands control to WinMain until the game ends. The merged settings shape
 * this run, while the hooks write the player's changes into the stored ones, so command-line
 * values are not saved merely by being used. The hooks capture locals by reference, so those are
 * declared before the host and outlive it.
 */
#include "app/desktop_main.h"

#include <cstdio>
#include <optional>

#include "app/desktop_comforts.h"
#include "app/desktop_settings.h"
#include "core/win_main.h"
#include "platform/dmusic/soundfont.h"
#include "platform/gdi/font_matching.h"
#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/win32.h"
#include "reader/sound_level.h"

namespace {

// Goes by the symbol, not the key's position. = counts as louder so that + needs no Shift on a US
// keyboard; a plain ; is no volume key.
std::optional<VolumeKey> VolumeKeyFor(const SDL_Keysym &key) {
  // A Japanese keyboard's + is Shift and its ; key.
  if (key.sym == SDLK_SEMICOLON && (key.mod & KMOD_SHIFT))
    return VolumeKey::Louder;
  switch (key.sym) {
  case SDLK_PLUS:
  case SDLK_EQUALS:
  case SDLK_KP_PLUS:
    return VolumeKey::Louder;
  case SDLK_MINUS:
  case SDLK_KP_MINUS:
    return VolumeKey::Softer;
  case SDLK_m:
    return VolumeKey::Mute;
  default:
    return std::nullopt;
  }
}

} // namespace

int RunDesktop(const CommandLine &line, const std::string &gameDirectory) {
  PrepareFontMatching();
  RememberedSettings remembered;
  const Settings settings = WithCommandLine(remembered.Stored(), line);
  PreferSoundFont(settings.soundFont);
  SoundLevel level{settings.volume, settings.mute};
  // The hooks must exist before the host that takes them, so this pointer is filled in after
  // construction; until then volume keys are declined.
  SdlHost *hostOfHooks = nullptr;
  DesktopHooks hooks;
  hooks.key = [&](const SDL_Keysym &key) {
    const std::optional<VolumeKey> volumeKey = VolumeKeyFor(key);
    if (!volumeKey || !hostOfHooks)
      return false;
    level = AfterVolumeKey(level, *volumeKey);
    hostOfHooks->SetMusicGain(SampleGain(level));
    hostOfHooks->ShowVolume(level.volume, level.mute);
    remembered.Remember([&](Settings &stored) {
      stored.volume = level.volume;
      stored.mute = level.mute;
    });
    return true;
  };
  hooks.fullScreenToggled = [&](bool fullScreen) {
    remembered.Remember([&](Settings &stored) { stored.fullscreen = fullScreen; });
  };
  hooks.windowResized = [&](PixelSize size) {
    remembered.Remember([&](Settings &stored) {
      stored.windowWidth = size.width;
      stored.windowHeight = size.height;
    });
  };
  SdlHost host({!settings.fullscreen,
                {settings.windowWidth, settings.windowHeight},
                settings.pauseUnfocused},
               gameDirectory, std::move(hooks));
  hostOfHooks = &host;
  host.SetMusicGain(SampleGain(level));
  std::string reason;
  if (!host.Start(reason)) {
    std::fprintf(stderr, "vnplayer: no display available (%s)\n", reason.c_str());
    return 1;
  }
  // Made once the host has SDL's video: it draws with the game's fonts.
  std::optional<DesktopComforts> comforts;
  if (!settings.faithful) {
    const AutoTiming timing{static_cast<uint32_t>(settings.autoDelayMs),
                            static_cast<uint32_t>(settings.autoPerCharMs)};
    comforts.emplace(host, timing, settings.autoAdvance, [&](bool on) {
      remembered.Remember([on](Settings &stored) { stored.autoAdvance = on; });
    });
    host.SetHooks(&*comforts);
  }
  // Installed only around WinMain and taken out before the host, a local, is destroyed.
  InstallHost(&host);
  // WinMain takes a writable char pointer, which a string literal cannot give.
  char commandLine[] = "";
  const int code = WinMain(ProgramInstance(), nullptr, commandLine, SW_SHOW);
  InstallHost(nullptr);
  return code;
}
