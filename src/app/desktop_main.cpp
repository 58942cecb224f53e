#include "app/desktop_main.h"

#include <cstdlib>
#include <memory>

#include "app/desktop_comforts.h"
#include "app/desktop_keys.h"
#include "app/desktop_settings.h"
#include "app/no_display_message.h"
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

MusicLevel MusicLevelOf(SoundLevel level) {
  return {SampleGain(level), level.volume, level.mute};
}

DesktopOptions HostOptions(const Settings &settings, SoundLevel level) {
  return {!settings.fullscreen,
          {settings.windowWidth, settings.windowHeight},
          settings.pauseUnfocused,
          MusicLevelOf(level).gain,
          DesktopHostKeys()};
}

// The music's level as the voice says it.
std::string SpokenLevel(SoundLevel level) {
  return level.mute ? "消音" : "音量 " + std::to_string(level.volume);
}

// The volume keys and the window, remembered as the player leaves them; the new level said.
AlwaysHooks Remembering(RememberedSettings &remembered, SoundLevel &level, Voice &voice) {
  AlwaysHooks hooks;
  hooks.musicKey = [&](const SDL_Keysym &key) -> std::optional<MusicLevel> {
    const std::optional<VolumeKey> volumeKey = VolumeKeyFor(key);
    if (!volumeKey)
      return std::nullopt;
    level = AfterVolumeKey(level, *volumeKey);
    remembered.Remember([&](Settings &stored) {
      stored.volume = level.volume;
      stored.mute = level.mute;
    });
    voice.Speak(SpokenLevel(level));
    return MusicLevelOf(level);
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
  return hooks;
}

// Nothing in faithful play.
ComfortsMaker Comforts(const Settings &settings, RememberedSettings &remembered,
                       const std::string &writablePlace, Voice &voice) {
  if (settings.faithful)
    return {};
  // Said once, over the title, when the saves are not beside the story.
  const std::string notice =
      writablePlace == GameDirectory() ? std::string() : "保存先: " + writablePlace;
  const AutoTiming timing{static_cast<uint32_t>(settings.autoDelayMs),
                          static_cast<uint32_t>(settings.autoPerCharMs)};
  const bool autoOn = settings.autoAdvance;
  const int textSpeed = settings.textSpeed;
  const bool skipUnread = settings.skipUnread;
  const int slotPage = settings.slotPage - 1;
  return [&remembered, timing, autoOn, textSpeed, notice, skipUnread, settings, slotPage,
          &voice](ComfortHost &host) {
    auto comforts = std::make_unique<DesktopComforts>(
        host, timing, autoOn, textSpeed, notice,
        [&remembered](bool on) {
          remembered.Remember([on](Settings &stored) { stored.autoAdvance = on; });
        },
        skipUnread, settings, voice,
        [&remembered](bool on) {
          remembered.Remember([on](Settings &stored) { stored.voice = on; });
        });
    comforts->RememberSlotPage(slotPage, [&remembered](int page) {
      remembered.Remember([page](Settings &stored) { stored.slotPage = page + 1; });
    });
    return comforts;
  };
}

// The game in a window until it ends; `dropped` then names the story dropped on the
// window that ended it, if one did.
int PlayInWindow(const CommandLine &line, const std::string &writablePlace, std::string &dropped) {
  RememberedSettings remembered;
  const Settings settings = WithCommandLine(remembered.Stored(), line);
  PreferSoundFont(settings.soundFont);
  SoundLevel level{settings.volume, settings.mute};
  // Off in faithful play, which has no comforts to turn it on.
  const VoiceReadings readings = VoiceReadingsNamed(settings.voiceReadings);
  Voice voice(settings.voice && !settings.faithful,
              [readings] { return std::make_unique<SpeechDispatcher>(readings); });
  AlwaysHooks always = Remembering(remembered, level, voice);
  always.storyDropped = AnswerDrop;
  SdlHost host(HostOptions(settings, level), writablePlace, std::move(always),
               Comforts(settings, remembered, writablePlace, voice));
  std::string reason;
  if (!host.Start(reason)) {
    SayToUser(NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), reason));
    return 1;
  }
  InstallHost(&host);
  char commandLine[] = "";
  const int code = WinMain(ProgramInstance(), nullptr, commandLine, SW_SHOW);
  InstallHost(nullptr);
  dropped = host.StoryToOpen();
  return code;
}

} // namespace

int RunDesktop(const CommandLine &line, const std::string &writablePlace) {
  PrepareFontMatching();
  std::string dropped;
  const int code = PlayInWindow(line, writablePlace, dropped);
  if (dropped.empty())
    return code;
  // Everything of this story is written and closed before the next one starts.
  CloseGameFiles();
  SayToUser(PlayAgainOn(line, dropped));
  return code;
}
