#include "app/played_settings.h"

#include <filesystem>

#include "platform/dmusic/soundfont.h"
#include "reader/settings_table.h"
#include "reader/sound_level.h"

namespace {

std::string Stem(const std::string &path) {
  return std::filesystem::path(path).stem().string();
}

// The installed soundfonts, the first of them the one an empty setting plays.
std::vector<SettingChoice> InstalledSoundFonts() {
  SoundFontSearch search = CurrentSoundFontSearch();
  search.preferred.clear();
  std::string complaint;
  const std::vector<std::string> found = SoundFontsInOrder(search, complaint);
  std::vector<SettingChoice> choices{
      {"", found.empty() ? "自動 (見つかりません)" : "自動 (" + Stem(found.front()) + ")"}};
  for (const std::string &path : found)
    choices.push_back({path, Stem(path)});
  return choices;
}

} // namespace

MusicLevel MusicLevelOf(const Settings &settings) {
  const SoundLevel level{settings.volume, settings.mute};
  return {SampleGain(level), level.volume, level.mute};
}

PlayedSettings::PlayedSettings(RememberedSettings &remembered, const Settings &start)
    : remembered_(remembered), start_(start), current_(start) {}

bool PlayedSettings::Change(const Settings &changed) {
  const bool now = Apply(current_, changed);
  Took(changed);
  return now;
}

// Only the rows that changed: a command line's value stays unremembered.
void PlayedSettings::Took(const Settings &changed) {
  for (const SettingRow &row : SettingRows()) {
    const std::string value = row.Written(changed);
    if (value != row.Written(current_))
      remembered_.Remember([&](Settings &stored) { row.Read(stored, value); });
  }
  current_ = changed;
  ++revision_;
}

bool PlayedSettings::Apply(const Settings &before, const Settings &after) {
  if (host_ && (before.volume != after.volume || before.mute != after.mute))
    host_->SetMusicLevel(MusicLevelOf(after));
  if (host_ && before.fullscreen != after.fullscreen)
    host_->SetFullScreen(after.fullscreen);
  if (host_ &&
      (before.windowWidth != after.windowWidth || before.windowHeight != after.windowHeight))
    host_->SetWindowSize({after.windowWidth, after.windowHeight});
  if (host_ && before.pauseUnfocused != after.pauseUnfocused)
    host_->SetPauseUnfocused(after.pauseUnfocused);
  // Changed to other than it started with.
  auto waits = [&](auto field) {
    return before.*field != after.*field && after.*field != start_.*field;
  };
  // The synth has its soundfont loaded, the comforts are on or off and the text out and the
  // voice are made from the start; the slot screen's page is its own after it.
  return !(waits(&Settings::soundFont) || waits(&Settings::faithful) ||
           waits(&Settings::copyText) || waits(&Settings::textSocket) ||
           waits(&Settings::textLog) || waits(&Settings::slotPage) || waits(&Settings::voice) ||
           waits(&Settings::voiceReadings));
}

std::vector<SettingChoice> PlayedSettings::Choices(const SettingRow &row) {
  if (const TextSetting *text = std::get_if<TextSetting>(&row.kind);
      text && !text->choices.empty()) {
    std::vector<SettingChoice> named;
    for (const char *choice : text->choices)
      named.push_back({choice, choice});
    return named;
  }
  if (std::string_view(row.key) != "soundfont")
    return {};
  if (soundFonts_.empty())
    soundFonts_ = InstalledSoundFonts();
  return soundFonts_;
}

SizeSetting::Pixels PlayedSettings::Desktop() {
  const PixelSize room = host_ ? host_->Desktop() : kGamePicture;
  return {room.width, room.height};
}
