/*
 * Runs the game in a desktop window and puts the player's settings, voice and comforts around it.
 * RunDesktop calls PlayInWindow, which lays the command line over the stored settings, builds the
 * host with its hooks and hands control to WinMain until the game ends. Each change the player
 * makes along the way goes into PlayedSettings, which the hooks share. A story dropped on the
 * window is taken up only after the first game is closed.
 */
#include "app/desktop_main.h"

#include <cstdlib>
#include <memory>

#include "app/desktop_comforts.h"
#include "app/desktop_keys.h"
#include "app/desktop_settings.h"
#include "app/faithful_settings.h"
#include "app/no_display_message.h"
#include "app/played_settings.h"
#include "app/story_drop.h"
#include "core/win_main.h"
#include "platform/console/say_to_user.h"
#include "platform/dmusic/soundfont.h"
#include "platform/files.h"
#include "platform/gdi/font_matching.h"
#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/win32.h"
#include "reader/sound_level.h"
#include "reader/speech_dispatcher.h"
#include "reader/voice.h"
#include "reader/voice_readings.h"

namespace {

// Filled by position, so the order has to follow DesktopOptions' fields; `fullscreen` and
// `faithful` go in negated.
DesktopOptions HostOptions(const Settings &settings) {
  return {!settings.fullscreen,        {settings.windowWidth, settings.windowHeight},
          settings.pauseUnfocused,     !settings.faithful,
          MusicLevelOf(settings).gain, DesktopHostKeys()};
}

// The music's level as the voice says it.
std::string SpokenLevel(SoundLevel level) {
  // A volume of 80 is said as "音量 80", but muted it is "消音" whatever the number.
  return level.mute ? "消音" : "音量 " + std::to_string(level.volume);
}

// The volume keys and the window, remembered as the player leaves them; the new level said.
AlwaysHooks Remembering(PlayedSettings &played, Voice &voice) {
  // The hooks hold `played` and `voice` by reference, so both have to outlive the host that gets
  // them.
  AlwaysHooks hooks;
  hooks.musicKey = [&](const SDL_Keysym &key) -> std::optional<MusicLevel> {
    const std::optional<VolumeKey> volumeKey = VolumeKeyFor(key);
    if (!volumeKey)
      return std::nullopt;
    // Each hook starts from the settings as they are now and changes only its own fields, so what
    // another hook or the settings screen changed is kept.
    Settings changed = played.Current();
    const SoundLevel level = AfterVolumeKey({changed.volume, changed.mute}, *volumeKey);
    changed.volume = level.volume;
    changed.mute = level.mute;
    played.Took(changed);
    voice.Speak(SpokenLevel(level));
    return MusicLevelOf(changed);
  };
  hooks.fullScreenToggled = [&](bool fullScreen) {
    Settings changed = played.Current();
    changed.fullscreen = fullScreen;
    played.Took(changed);
  };
  hooks.windowResized = [&](PixelSize size) {
    Settings changed = played.Current();
    changed.windowWidth = size.width;
    changed.windowHeight = size.height;
    played.Took(changed);
  };
  return hooks;
}

// In faithful play only the settings screen.
ComfortsMaker Comforts(const Settings &settings, PlayedSettings &played,
                       const std::string &writablePlace, Voice &voice) {
  if (settings.faithful)
    return [&played](ComfortHost &host) -> std::unique_ptr<ComfortHooks> {
      played.Attach(host);
      return std::make_unique<FaithfulSettings>(host, played);
    };
  // Said once, over the title, when the saves are not beside the story.
  const std::string notice =
      writablePlace == GameDirectory() ? std::string() : "保存先: " + writablePlace;
  const AutoTiming timing{static_cast<uint32_t>(settings.autoDelayMs),
                          static_cast<uint32_t>(settings.autoPerCharMs)};
  const bool autoOn = settings.autoAdvance;
  // Stored pages count from 1 and the slot screen's from 0: a stored 1 opens page 0, and turning
  // to page 2 stores 3.
  const int slotPage = played.Current().slotPage - 1;
  // The host calls this later, so the plain values are copied in; only `played` and `voice` stay
  // references.
  return [&played, timing, autoOn, notice, slotPage,
          &voice](ComfortHost &host) -> std::unique_ptr<ComfortHooks> {
    played.Attach(host);
    auto toggled = [&played](bool on) {
      Settings changed = played.Current();
      changed.autoAdvance = on;
      played.Took(changed);
    };
    auto voiced = [&played](bool on) {
      Settings changed = played.Current();
      changed.voice = on;
      played.Took(changed);
    };
    auto comforts = std::make_unique<DesktopComforts>(host, timing, autoOn, notice, toggled, played,
                                                      voice, voiced);
    // Done while the pointer still has its concrete type, as RememberSlotPage is no part of
    // ComfortHooks' overrides.
    comforts->RememberSlotPage(slotPage, [&played](int page) {
      Settings changed = played.Current();
      changed.slotPage = page + 1;
      played.Took(changed);
    });
    return comforts;
  };
}

// The game in a window until it ends; `dropped` then names the story dropped on the
// window that ended it, if one did.
int PlayInWindow(const CommandLine &line, const std::string &writablePlace, std::string &dropped) {
  // The order of these locals matters: they are destroyed in reverse, so the host goes before the
  // settings and the voice its hooks refer to.
  RememberedSettings remembered;
  const Settings settings = WithCommandLine(remembered.Stored(), line);
  PreferSoundFont(settings.soundFont);
  // Off in faithful play, which has no comforts to turn it on.
  const VoiceReadings readings = VoiceReadingsNamed(settings.voiceReadings);
  // The voice gets a way to make its dispatcher, not a finished one; `readings` is copied into it.
  Voice voice(settings.voice && !settings.faithful,
              [readings] { return std::make_unique<SpeechDispatcher>(readings); });
  PlayedSettings played(remembered, settings);
  AlwaysHooks always = Remembering(played, voice);
  always.storyDropped = AnswerDrop;
  SdlHost host(HostOptions(settings), writablePlace, std::move(always),
               Comforts(settings, played, writablePlace, voice));
  std::string reason;
  // On failure `dropped` stays empty, so RunDesktop returns this 1 without looking for another
  // story.
  if (!host.Start(reason)) {
    SayToUser(NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), reason));
    return 1;
  }
  InstallHost(&host);
  // WinMain takes a writable char pointer, which a string literal cannot be passed as.
  char commandLine[] = "";
  const int code = WinMain(ProgramInstance(), nullptr, commandLine, SW_SHOW);
  // Taken out before returning, or the installed pointer would outlive the local host.
  InstallHost(nullptr);
  dropped = host.StoryToOpen();
  return code;
}

} // namespace

int RunDesktop(const CommandLine &line, const std::string &writablePlace) {
  PrepareFontMatching();
  std::string dropped;
  // Once this returns, its host and hooks are destroyed, so nothing of the first game's window is
  // left when the next story is started.
  const int code = PlayInWindow(line, writablePlace, dropped);
  if (dropped.empty())
    return code;
  // Everything of this story is written and closed before the next one starts.
  CloseGameFiles();
  // The string that comes back is told to the user, and the exit code stays the first game's.
  SayToUser(PlayAgainOn(line, dropped));
  return code;
}
